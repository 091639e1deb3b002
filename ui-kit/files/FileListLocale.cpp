/*
 * Changes only the text shown in a file dialog's list. A proxy sits between the dialog's file
 * model and its view, answers display requests for size, type and date cells itself, and hands the
 * others to the base class.
 */
#include "ui-kit/files/FileListLocale.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace quillon::FileListLocale {

namespace {

// The file list's columns, as QFileSystemModel numbers them.
enum Column { name = 0, size = 1, type = 2, modified = 3 };

class AppLocaleFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        // Null when the source is some other model or none is set; cells then pass through
        // unchanged.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // Built on each call, so a changed default locale shows the next time a cell is read.
        const QLocale locale;
        switch (index.column()) {
        case size:
            if (files->isDir(source)) break;
            return locale.formattedDataSize(files->size(source));
        case type:
            if (files->isDir(source)) return folderType(locale);
            break;  // a file's type is its MIME type's comment, which Qt takes in QLocale() already
        case modified:
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

QString folderType(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? QStringLiteral("文件夹") : QStringLiteral("Folder");
}

void follow(QFileDialog& dialog) {
    // The dialog is the proxy's parent, so the proxy is destroyed with it.
    dialog.setProxyModel(new AppLocaleFileList(&dialog));
}

}  // namespace quillon::FileListLocale
