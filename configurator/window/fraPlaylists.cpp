/*
 * Lays out a small form for a playlist format and a target folder, and writes the playlists when
 * its button is clicked. The click handler passes the library named by gstrCurrentMusicLibrary,
 * the trimmed folder and the format to WriteArtistPlaylists and waits for it on the window's own
 * thread. The callback given to that call puts artist names into the status label while the work
 * runs. The returned result then decides the closing text: an error, or a count followed by any
 * failures.
 */
#include "configurator/window/fraPlaylists.h"

#include "common/Globals.h"
#include "common/PlaylistCodec.h"
#include "common/ProgramContext.h"
#include "configurator/window/ArtistPlaylists.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "skins/SkinPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

fraPlaylists::fraPlaylists(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraPlaylists"));
    auto* heading = new QLabel(QStringLiteral("Create one playlist for every artist of the selected Music Library:"), this);
    heading->setObjectName(QStringLiteral("lblPlaylists"));
    heading->setGeometry(TwipsRect(120, 120, 7800, 300));

    auto* typeLabel = new QLabel(QStringLiteral("Playlist Format:"), this);
    typeLabel->setGeometry(TwipsRect(120, 600, 2000, 360));
    cboPlaylistType = new QComboBox(this);
    cboPlaylistType->setObjectName(QStringLiteral("cboPlaylistType"));
    // The order matters: the click handler takes index 1 as B4S.
    cboPlaylistType->addItems({QStringLiteral("M3U Playlist"), QStringLiteral("B4S Playlist")});
    cboPlaylistType->setGeometry(TwipsRect(2160, 600, 2400, 360));

    auto* folderLabel = new QLabel(QStringLiteral("Playlist Folder:"), this);
    folderLabel->setGeometry(TwipsRect(120, 1080, 2000, 360));
    txtPlaylistFolder = new QLineEdit(QDir(ProgramFolder()).filePath(QStringLiteral("Playlists")), this);
    txtPlaylistFolder->setObjectName(QStringLiteral("txtPlaylistFolder"));
    txtPlaylistFolder->setGeometry(TwipsRect(2160, 1080, 5640, 360));

    cmdCreatePlaylists = new SkinnedButton(QStringLiteral("Create Playlists"), this);
    cmdCreatePlaylists->setObjectName(QStringLiteral("cmdCreatePlaylists"));
    cmdCreatePlaylists->setGeometry(TwipsRect(2160, 1620, 2400, 480));
    connect(cmdCreatePlaylists, &SkinnedButton::clicked, this, [this] { cmdCreatePlaylists_Click(); });

    lblPlaylistStatus = new QLabel(this);
    lblPlaylistStatus->setObjectName(QStringLiteral("lblPlaylistStatus"));
    // Artist names and paths can hold characters such as < or &, which must be shown as they are
    // and not read as markup.
    lblPlaylistStatus->setTextFormat(Qt::PlainText);
    lblPlaylistStatus->setWordWrap(true);
    lblPlaylistStatus->setGeometry(TwipsRect(120, 2280, 7800, 2400));
}

void fraPlaylists::cmdCreatePlaylists_Click()
{
    // An index other than 1, including -1 for no selection, gives M3U.
    const PlaylistKind kind = cboPlaylistType->currentIndex() == 1 ? PlaylistKind::B4S : PlaylistKind::M3U;
    cmdCreatePlaylists->setEnabled(false);
    const ArtistPlaylistsResult result = WriteArtistPlaylists(
        gstrCurrentMusicLibrary, txtPlaylistFolder->text().trimmed(), kind, [this](const QString& artist) {
            lblPlaylistStatus->setText(QStringLiteral("Writing playlist: ") + artist);
            // Long libraries: keep the window painting, without taking clicks.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    cmdCreatePlaylists->setEnabled(true);
    if (!result.error.isEmpty()) {
        lblPlaylistStatus->setText(result.error);
        return;
    }
    // The count is filled in first and the folder last, so a folder name that contains %1 is not
    // taken for a placeholder.
    QString text = QStringLiteral("%1 Playlists Created In %2").arg(result.written).arg(txtPlaylistFolder->text());
    // At most eight names are listed: with 12 failures the text says 12 and names the first eight.
    if (!result.failed.isEmpty())
        text += QStringLiteral("\n%1 could not be written:\n").arg(result.failed.size()) + result.failed.mid(0, 8).join(u'\n');
    lblPlaylistStatus->setText(text);
}
