/*
 * Builds and shows the prefix and suffix editor as a non-modal dialog that deletes itself on
 * close; a QPointer tracks it and turns null once the dialog is destroyed. Each edit recomputes
 * the preview through the caller's function and hides any earlier refusal. Save passes both fields
 * to apply: success accepts the dialog, and failure keeps it open with the reason shown. The
 * closed callback runs from the destroyed signal.
 */
#include "shell/affix_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "shell/qt_catalogue.h"

namespace vantari {

namespace {

QString qstring(std::string_view text) {
    // Converts with the explicit length, so a view that is not null-terminated is taken whole.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Affixes fieldsOf(const QLineEdit& prefix, const QLineEdit& suffix) {
    return Affixes{prefix.text().toStdString(), suffix.text().toStdString()};
}

}  // namespace

QtAffixDialog::~QtAffixDialog() {
    // Deleting through the QPointer does nothing when the dialog is already gone. Deleting an open
    // dialog emits destroyed, which runs closed.
    delete dialog_.data();
}

void QtAffixDialog::open(Affixes current, std::function<std::string(const Affixes&)> preview,
                         std::function<Outcome(const Affixes&)> apply,
                         std::function<void()> closed) {
    if (dialog_) {
        // A second choice of the row must not throw away what is being typed.
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    auto* dialog = new QDialog;
    dialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(translated(texts::kAffixDialogTitle));
    dialog->setObjectName(QStringLiteral("affixDialog"));

    auto* prefix = new QLineEdit(qstring(current.prefix), dialog);
    prefix->setObjectName(QStringLiteral("prefix"));
    auto* suffix = new QLineEdit(qstring(current.suffix), dialog);
    suffix->setObjectName(QStringLiteral("suffix"));
    auto* shown = new QLabel(dialog);
    shown->setObjectName(QStringLiteral("preview"));
    shown->setTextFormat(Qt::PlainText);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // It shows the characters in the order they are typed, in a right-to-left dialog too.
    shown->setLayoutDirection(Qt::LeftToRight);
    auto* refusal = new QLabel(dialog);
    refusal->setObjectName(QStringLiteral("refusal"));
    refusal->setTextFormat(Qt::PlainText);
    refusal->setWordWrap(true);
    refusal->setStyleSheet(QStringLiteral("color: #b00020"));
    refusal->hide();

    auto* form = new QFormLayout;
    form->addRow(translated(texts::kAffixPrefixLabel), prefix);
    form->addRow(translated(texts::kAffixSuffixLabel), suffix);
    form->addRow(translated(texts::kAffixPreviewLabel), shown);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(refusal);
    layout->addWidget(buttons);

    // Hides any stale refusal as soon as either field is edited. The connections use dialog as
    // their context, so they end with it.
    const auto refresh = [prefix, suffix, shown, refusal, preview] {
        shown->setText(qstring(preview(fieldsOf(*prefix, *suffix))));
        refusal->hide();
    };
    QObject::connect(prefix, &QLineEdit::textChanged, dialog, refresh);
    QObject::connect(suffix, &QLineEdit::textChanged, dialog, refresh);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog,
                     [dialog, prefix, suffix, refusal, apply] {
                         // The dialog is accepted only after apply succeeds; a refusal leaves both
                         // fields as typed, so they can be corrected.
                         const Outcome done = apply(fieldsOf(*prefix, *suffix));
                         if (done) {
                             dialog->accept();
                             return;
                         }
                         refusal->setText(qstring(done.reason()));
                         refusal->show();
                     });
    // Scans held while the window had the keyboard are typed once it is gone: after
    // deletion, so that isOpen() already answers false.
    QObject::connect(dialog, &QObject::destroyed, [closed] {
        if (closed) closed();
    });
    // Fills the preview once for the starting texts, because the fields got them before the
    // connections existed and textChanged fires only on later edits.
    refresh();
    // Not modal: scans and the menu go on while it is open.
    dialog->show();
    // Brings it to the front and gives it the keyboard, as the path for a second open does.
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace vantari
