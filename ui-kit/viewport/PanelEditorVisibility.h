#pragma once
// An invisible marker over an inline editor inside a scrolling list. Whenever the editor
// changes (a new revision), the marker is shown or moved to another parent, its size changes,
// or the list's visible area is resized (the panel grows or shrinks), it scrolls the list so
// that the marker's rectangle is visible. Requests made within one turn of the event loop
// are coalesced into one scroll on the next turn. Mouse events pass through to the editor.
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace quillon {

class PanelEditorVisibility final : public QWidget {
    Q_OBJECT

public:
    // Covers `row` (the rectangle to reveal) and follows its size.
    explicit PanelEditorVisibility(QWidget* row);

    // A new value asks for another reveal; the same value again does nothing.
    void setRevision(const QString& revision);
    std::optional<QString> revision() const { return revision_; }

    void requestReveal();
    bool isRevealPending() const { return revealPending_; }

signals:
    // The enclosing list was scrolled (or already showed the marker).
    void revealed();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reveal();
    void watchViewport();
    QScrollArea* enclosingScrollArea() const;

    std::optional<QString> revision_;
    bool revealPending_ = false;
    QSize previousSize_{0, 0};
    QPointer<QWidget> watchedViewport_;
};

}  // namespace quillon
