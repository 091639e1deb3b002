#pragma once
// The first-use page of the motto panel, shown while no motto is active: a quotation
// mark, "留下一句提醒自己的话", a line on what mottos are for, the capsule button
// "添加座右铭" that opens the first draft, and an example line that fades out (keeping
// its place) while a toast is shown. Centred in the page, 62 points of room below.
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace quillon {

class MottoEmptyQuotation;
class MottoStore;

class MottoEmptyPage final : public QWidget {
    Q_OBJECT

public:
    explicit MottoEmptyPage(MottoStore& store, QWidget* parent = nullptr);

    MottoEmptyQuotation* quotation() const { return quotation_; }
    QLabel* headline() const { return headline_; }
    QLabel* line() const { return line_; }
    QAbstractButton* addButton() const { return add_; }
    QLabel* hintLine() const { return hint_; }
    // The example line is drawn (no toast is shown).
    bool showsHint() const;

private:
    void refresh();

    MottoStore& store_;
    MottoEmptyQuotation* quotation_;
    QLabel* headline_;
    QLabel* line_;
    QAbstractButton* add_;
    QLabel* hint_;
};

}  // namespace quillon
