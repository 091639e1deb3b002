#pragma once
// A Qt file dialog's list in detail as a screen reader is served it: the cells of one
// row read through the accessibility interfaces of the dialog's detail view.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QFileDialog>
#include <QTest>
#include <QTreeView>
#include <optional>

namespace quillon::test {

struct FileListRow {
    QString name;
    QString size;
    QString type;
    QString modified;
};

// The row named `name` once the dialog has read it, its size (for a file) and its date
// included; nothing when it never showed within ten seconds.
inline std::optional<FileListRow> fileListRow(QFileDialog& dialog, const QString& name, bool isFile) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return std::nullopt;
    std::optional<FileListRow> found;
    (void)QTest::qWaitFor(
        [&] {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface* table = node ? node->tableInterface() : nullptr;
            if (!table) return false;
            for (int row = 0; row < table->rowCount(); ++row) {
                const auto text = [&](int column) {
                    QAccessibleInterface* cell = table->cellAt(row, column);
                    return cell ? cell->text(QAccessible::Name) : QString();
                };
                if (text(0) != name) continue;
                found = FileListRow{text(0), text(1), text(2), text(3)};
                return (!isFile || !found->size.isEmpty()) && !found->modified.isEmpty();
            }
            return false;
        },
        10000);
    return found;
}

}  // namespace quillon::test
