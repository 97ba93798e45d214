#pragma once
// The queue screen's playlist Open and Save dialogs. A patron uses them, so
// they are no file manager: they stay in the playlist folder, show no other
// folder, offer no rename, delete or new folder, and answer only with a
// file inside the folder.
#include <QFileDialog>

class PlaylistFileDialog : public QFileDialog {
    Q_OBJECT
public:
    PlaylistFileDialog(QWidget* parent, const QString& folder, bool save);

    // The chosen file, or empty when the patron cancels; the name filter in
    // force when it closed goes to selectedFilter.
    static QString Choose(QWidget* parent, const QString& folder, bool save, QString* selectedFilter = nullptr,
                          QFileDialog::Options extra = {});
    // Whether a chosen path names a file directly inside the folder (a link
    // there does not count: it may lead anywhere).
    static bool IsInFolder(const QString& path, const QString& folder);
    // Why a chosen path cannot be taken, in the patron's words; empty when
    // it can. Nothing typed gives no text (the dialog just waits).
    static QString Refusal(const QString& path, const QString& folder, bool save);

public slots:
    void accept() override;

private:
    void KeepInFolder();

    QString m_folder;
};
