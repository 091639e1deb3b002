#pragma once
// The reminder editor's painted buttons, in the colours of the panel they sit in:
// a borderless text button (the remove button), a push button in the standard or
// the prominent blue look (cancel, save), a symbol button (the month chevrons)
// and the quick page's custom-date row. The whole frame of each takes clicks.
#include <QAbstractButton>
#include <QColor>
#include <optional>

namespace quillon {

class ReminderTextButton final : public QAbstractButton {
    Q_OBJECT
public:
    ReminderTextButton(const QString& text, double fontSize, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

class ReminderPushButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 28;
    enum class Look { standard, prominent };

    ReminderPushButton(const QString& text, Look look, QWidget* parent = nullptr);
    Look look() const { return look_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

class ReminderSymbolButton final : public QAbstractButton {
    Q_OBJECT
public:
    ReminderSymbolButton(const QString& symbol, double pointSize, const QString& accessibleName,
                         QWidget* parent = nullptr);
    QString symbol() const { return symbol_; }
    QSize sizeHint() const override { return {30, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double pointSize_;
};

class ReminderCustomDateRow final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double kHeight = 45.5;
    explicit ReminderCustomDateRow(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
