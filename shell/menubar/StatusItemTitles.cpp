/*
 * Turns a module's icon and text into one cached picture and hands it to the module's slot,
 * cutting the text when the item's width is locked. updateStatusItem() subtracts overhead() from
 * the locked width and gives the remainder to fittedText(); the cache compares that result, not
 * the text passed in. Each drawing feeds the next call, because overhead() prefers the last
 * drawing's measurements to an estimate. lock() and unlock() bracket the frozen period, and
 * neither touches the cached drawings.
 */
#include "shell/menubar/StatusItemTitles.h"

#include <algorithm>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"
#include "shell/menubar/MenuBarSpacing.h"
#include "shell/menubar/MenuBarTextLayout.h"
#include "shell/menubar/NativeMenuBar.h"
#include "shell/menubar/StatusItemSizing.h"
#include "shell/menubar/StatusItemTitleFitter.h"

namespace quillon {

namespace {

// `text` without spaces and tabs at either end.
QString trimmedOfBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

}  // namespace

StatusItemTitles::StatusItemTitles(NativeMenuBar& menuBar) : menuBar_(menuBar) {}

QString StatusItemTitles::fittedText(const QString& text, const std::optional<QString>& trailingTime,
                                     double available, const QFont& font) {
    // Written as a negation so that a NaN width counts as no room, just like zero or a negative
    // one.
    if (text.isEmpty() || !(available > 0)) return QString();
    const QString& lead = MenuBarTextLayout::kTitleLead;
    if (MenuBarTextLayout::width(text, font) <= available) return text;
    // The timer is kept whole only if it fits by itself; otherwise control falls through and the
    // whole text is cut, timer included.
    if (trailingTime && !trailingTime->isEmpty() && text.endsWith(*trailingTime) &&
        MenuBarTextLayout::width(*trailingTime, font) <= available) {
        // The blanks that separated title and timer go, because the lead is put back between them
        // below and would otherwise be doubled.
        const QString title = trimmedOfBlanks(text.left(text.size() - trailingTime->size()));
        // With 100 available and 40 for lead plus timer, the title gets 60. When no head fits, the
        // timer stands alone without the lead.
        const double room = available - MenuBarTextLayout::width(lead + *trailingTime, font);
        const QString head = StatusItemTitleFitter::head(title, room, font);
        return head.isEmpty() ? *trailingTime : head + lead + *trailingTime;
    }
    return StatusItemTitleFitter::head(text, available, font);
}

double StatusItemTitles::overhead(SettingsModule module, const StatusImage& icon, const QFont& font,
                                  bool keepsRightEdge) const {
    const auto drawn = drawn_.find(module);
    // A drawing without text is no use here: its picture had no lead, so its ink says nothing
    // about what surrounds a title.
    if (drawn != drawn_.end() && !drawn->second.text.isEmpty() && drawn->second.icon.sameAs(icon) &&
        drawn->second.font == font && drawn->second.keepsRightEdge == keepsRightEdge) {
        // Ink 120 wide around text 90 wide gives 30 plus both margins. This mirrors the width that
        // updateStatusItem() passes to raiseLockedWidth(), so an item locked at that width gets
        // back room for the same text.
        return drawn->second.inkWidth + 2 * MenuBarSpacing::kSideMargin - drawn->second.textWidth;
    }
    double estimate = 2 * StatusCellMetrics::padding + MenuBarTextLayout::width(MenuBarTextLayout::kTitleLead, font);
    if (!icon.isNull()) estimate += icon.size().width() + StatusCellMetrics::imageTitleSpacing;
    return estimate;
}

void StatusItemTitles::updateStatusItem(SettingsModule module, const StatusImage& icon, const QString& text,
                                        const std::optional<QString>& trailingTime) {
    MenuBarSlot* slot = menuBar_.slot(module);
    StatusButton* button = slot ? slot->button() : nullptr;
    if (!button) return;
    const QFont font = button->font();
    const std::optional<double> locked = lockedWidth(module);
    // The edge rule has to be passed before the shown text is known. That agrees with the cache,
    // since overhead() reuses only drawings with text, and those were stored with the flag equal
    // to trailingTime.has_value().
    const QString shown =
        locked ? fittedText(text, trailingTime, *locked - overhead(module, icon, font, trailingTime.has_value()), font)
               : text;
    const QString title = shown.isEmpty() ? QString() : MenuBarTextLayout::kTitleLead + shown;
    // With a timer the picture keeps its right edge, so that changing digits do not
    // shift the ink; an icon shown alone is trimmed like any other.
    const bool keepsRightEdge = trailingTime.has_value() && !shown.isEmpty();
    const double scale = menuBar_.bar().largestScale();

    // The title compared is already cut, so a change in the part that does not fit costs no new
    // picture.
    auto cached = drawn_.find(module);
    const bool same = cached != drawn_.end() && cached->second.icon.sameAs(icon) && cached->second.title == title &&
                      cached->second.font == font && cached->second.scale == scale &&
                      cached->second.keepsRightEdge == keepsRightEdge;
    if (!same) {
        StatusCellSource source;
        source.image = icon;
        source.position = title.isEmpty() ? ImagePosition::imageOnly : ImagePosition::imageLeading;
        source.title = StatusItemTitle(title);
        const StatusImage artwork = MenuBarSpacing::nativeArtwork(*button, source, std::nullopt, scale);
        const QSizeF size = artwork.size();
        const std::optional<QRectF> inkBounds = MenuBarSpacing::inkBounds(artwork.image);
        QRectF ink;
        if (keepsRightEdge) {
            // Only the left side is trimmed: in artwork 100 wide with ink starting at 4, the kept
            // area is 96 wide at full height, wherever the last digit ends.
            const double left = inkBounds ? inkBounds->x() : 0;
            ink = QRectF(left, 0, size.width() - left, size.height());
        } else {
            ink = inkBounds ? *inkBounds : QRectF(QPointF(0, 0), size);
        }
        const MenuBarSpacing::Layout layout{artwork, ink};
        Drawn drawn{icon,  title, font, scale, keepsRightEdge, shown, MenuBarTextLayout::width(shown, font),
                    layout.image(), ink.width()};
        // Pointing the iterator at the stored entry lets the lines below serve a fresh drawing and
        // a reused one alike.
        cached = drawn_.insert_or_assign(module, std::move(drawn)).first;
    }
    // Runs for a reused picture too, because the lock may have been set or released since it was
    // drawn.
    MenuBarSpacing::show(cached->second.shown, cached->second.inkWidth, *slot, locked);
    if (locked) raiseLockedWidth(module, cached->second.inkWidth + 2 * MenuBarSpacing::kSideMargin);
}

void StatusItemTitles::lock(const std::vector<SettingsModule>& order) {
    // A second call leaves the first widths alone and does not add items that became visible in
    // between.
    if (!locked_.empty()) return;
    for (SettingsModule module : order) {
        MenuBarSlot* slot = menuBar_.slot(module);
        // A skipped item gets no lock, so a later update draws its text uncut.
        if (!slot || !slot->isVisible()) continue;
        StatusItem* item = slot->statusItem();
        const double width = StatusItemSizing::fixedLength(*item);
        locked_[module] = width;
        item->setLength(width);
    }
}

bool StatusItemTitles::unlock() {
    if (locked_.empty()) return false;
    // Only the map is emptied; the fixed length that lock() wrote to each item stays until
    // something writes another.
    locked_.clear();
    return true;
}

std::optional<double> StatusItemTitles::lockedWidth(SettingsModule module) const {
    const auto found = locked_.find(module);
    if (found == locked_.end()) return std::nullopt;
    return found->second;
}

std::optional<QString> StatusItemTitles::shownText(SettingsModule module) const {
    const auto found = drawn_.find(module);
    // No value means never drawn, while an empty string means the icon was drawn alone, for
    // instance because no text fitted.
    if (found == drawn_.end()) return std::nullopt;
    return found->second.text;
}

void StatusItemTitles::raiseLockedWidth(SettingsModule module, double width) {
    const auto found = locked_.find(module);
    // A locked width of 80 becomes 95 for a drawing of 95 and stays 80 for one of 70. A module
    // without a lock does not gain one here.
    if (found != locked_.end()) found->second = std::max(found->second, width);
}

}  // namespace quillon
