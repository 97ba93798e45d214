/*
 * Lets one player run per program folder by means of a file lock and a local socket. The process
 * that owns the PlayerInstanceLock opens the PlayerForwardChannel; a later start that finds the
 * lock held can reach it with AskRunningPlayerForward. Both ends derive the socket name from the
 * folder. The lock has to be owned before the channel is made, because the channel removes an
 * existing socket of that name.
 */
#include "common/PlayerInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray kForwardRequest = "forward\n";
constexpr int kChannelWaitMs = 2000;

// One channel name per program folder, short enough for a socket path.
QString ChannelName(const QString& programFolder)
{
    // The canonical path gives a folder reached through a symbolic link the same name. It is empty
    // for a folder that does not exist, and then the text as given is used.
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? programFolder : canonical).toUtf8();
    return QStringLiteral("velmora-player-")
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace

QString PlayerLockFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("velmora.lock"));
}

PlayerInstanceLock::PlayerInstanceLock(const QString& programFolder)
{
    // Close-on-exec: a program the player starts (the Configurator) must
    // not keep the lock after the player ended.
    m_fd = ::open(QFile::encodeName(PlayerLockFile(programFolder)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return;
    // LOCK_NB makes the call return at once instead of waiting for the other player to end.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Owned;
        return;
    }
    // errno is read before the close, which may overwrite it.
    m_state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
    ::close(m_fd);
    // Keeps the destructor from closing the number again, when it may already belong to another
    // file.
    m_fd = -1;
}

PlayerInstanceLock::~PlayerInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

bool PlayerIsRunning(const QString& programFolder)
{
    const QByteArray path = QFile::encodeName(PlayerLockFile(programFolder));
    // Opened without O_CREAT, so asking never leaves a lock file behind.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false; // never started here
    // A shared lock is enough to meet the player's exclusive one, and two processes asking at the
    // same time do not take each other for a player.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

PlayerForwardChannel::PlayerForwardChannel(const QString& programFolder, QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this))
{
    const QString name = ChannelName(programFolder);
    // Only the lock's owner listens, so a socket left by a killed player
    // can go.
    QLocalServer::removeServer(name);
    // Limits the socket to the same user; it has to be set before listen to take effect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // Each socket deletes itself once its client has gone.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kForwardRequest))
                    emit forwardRequested();
            });
        }
    });
}

bool PlayerForwardChannel::IsListening() const { return m_server->isListening(); }

// Blocks the caller for up to 2 seconds at each of its three waits. True means the request was
// written, not that the window has come forward.
bool AskRunningPlayerForward(const QString& programFolder)
{
    QLocalSocket socket;
    socket.connectToServer(ChannelName(programFolder));
    if (!socket.waitForConnected(kChannelWaitMs))
        return false;
    socket.write(kForwardRequest);
    const bool sent = socket.waitForBytesWritten(kChannelWaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kChannelWaitMs);
    return sent;
}
