// The small window that edits the texts typed before and after the number.
#pragma once

#include <QDialog>
#include <QPointer>

#include "desktop/desktop.h"

namespace vantari {

class QtAffixDialog final : public AffixDialog {
public:
    QtAffixDialog() = default;
    ~QtAffixDialog() override;
    QtAffixDialog(const QtAffixDialog&) = delete;
    QtAffixDialog& operator=(const QtAffixDialog&) = delete;

    void open(Affixes current, std::function<std::string(const Affixes&)> preview,
              std::function<Outcome(const Affixes&)> apply, std::function<void()> closed) override;
    bool isOpen() const override { return !dialog_.isNull(); }

    // The open dialog, or null (tests drive it through its widgets' object names).
    QDialog* window() const { return dialog_; }

private:
    QPointer<QDialog> dialog_;
};

}  // namespace vantari
