#include "shell/qt_catalogue.h"

#include <QCoreApplication>

#include <algorithm>

namespace vantari {

QString translated(const SourceText& text) {
    return QCoreApplication::translate(text.context, text.text, text.disambiguation);
}

QString translated(const SourceText& text, int count) {
    // Qt leaves %n alone for a negative count; a count below zero is no count at all.
    return QCoreApplication::translate(text.context, text.text, text.disambiguation,
                                       std::max(count, 0));
}

std::string QtCatalogue::translate(const SourceText& text) const {
    return translated(text).toStdString();
}

std::string QtCatalogue::translate(const SourceText& text, int count) const {
    return translated(text, count).toStdString();
}

}  // namespace vantari
