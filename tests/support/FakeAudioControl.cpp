/*
 * Keeps the state of the players in an array and answers audio requests from it without playing
 * anything. A logged request for a player checks the player number and returns its result through
 * Log, so refused requests stand in the log beside accepted ones. Whether a file loads, and its
 * length, follow from the names scripted beforehand. No clock runs: a position moves only by
 * loading, playing, seeking, FinishSong or SetPositionMs, so a test decides how far a song has
 * got.
 */
#include "tests/support/FakeAudioControl.h"

#include <algorithm>

namespace testsupport {

namespace {
constexpr qint64 kDefaultLengthMs = 180000;
}

FakeAudioControl::FakeAudioControl(QObject* parent) : AudioControl(parent)
{
    // With this scale, positions pass in and out in seconds, while Player holds milliseconds;
    // SeekSound and GetCurrentPos convert between the two.
    setScaleUnits(ScaleSeconds);
}

int FakeAudioControl::Log(const QString& call, int result)
{
    m_calls.append(call);
    return result;
}

// The added bracket makes the name match in full: "StopSound" finds "StopSound(0)", but "Stop"
// finds nothing.
QStringList FakeAudioControl::CallsOf(const QString& operation) const
{
    QStringList out;
    for (const QString& call : m_calls)
        if (call.startsWith(operation + QLatin1Char('(')))
            out.append(call);
    return out;
}

int FakeAudioControl::InitDJSystem(int nTotalPlayers, quintptr, int, int, int, int)
{
    return Log(QStringLiteral("InitDJSystem(%1)").arg(nTotalPlayers), Ok);
}

int FakeAudioControl::LoadSoundFast(int nPlayer, const QString& strFilename)
{
    // The file name is filled in last, so a "%1" inside it is not taken for a placeholder.
    const QString call = QStringLiteral("LoadSoundFast(%1,%2)").arg(nPlayer).arg(strFilename);
    if (!Valid(nPlayer))
        return Log(call, ErrInvalidPlayer);
    Player& p = m_players[size_t(nPlayer)];
    // Reset before the outcome is known: a failed load also stops the player and empties it, and
    // PlaySound then returns ErrNotLoaded. The volume is kept.
    p.status = StatusStopped;
    p.positionMs = 0;
    if (m_failing.contains(strFilename) || m_missing.contains(strFilename)) {
        p.file.clear();
        p.durationMs = 0;
        // A name scripted both as failing and as missing counts as missing.
        return Log(call, m_missing.contains(strFilename) ? ErrFileMissing : ErrLoadFailed);
    }
    p.file = strFilename;
    p.durationMs = m_lengths.value(strFilename, kDefaultLengthMs);
    return Log(call, Ok);
}

int FakeAudioControl::PrepareSound(const QString& strFilename)
{
    m_prepared = strFilename;
    m_preparedAll << strFilename;
    return m_failing.contains(strFilename) || m_missing.contains(strFilename) ? ErrLoadFailed : Ok;
}

// Starts from the beginning whatever the status was, so a paused song restarts here; ResumeSound
// is what continues it.
int FakeAudioControl::PlaySound(int nPlayer)
{
    const QString call = QStringLiteral("PlaySound(%1)").arg(nPlayer);
    if (!Valid(nPlayer))
        return Log(call, ErrInvalidPlayer);
    Player& p = m_players[size_t(nPlayer)];
    if (p.file.isEmpty())
        return Log(call, ErrNotLoaded);
    p.status = StatusPlaying;
    p.positionMs = 0;
    return Log(call, Ok);
}

// Succeeds on a player with no file too, and leaves the position where it was.
int FakeAudioControl::StopSound(int nPlayer)
{
    const QString call = QStringLiteral("StopSound(%1)").arg(nPlayer);
    if (!Valid(nPlayer))
        return Log(call, ErrInvalidPlayer);
    m_players[size_t(nPlayer)].status = StatusStopped;
    return Log(call, Ok);
}

int FakeAudioControl::PauseSound(int nPlayer)
{
    const QString call = QStringLiteral("PauseSound(%1)").arg(nPlayer);
    if (!Valid(nPlayer))
        return Log(call, ErrInvalidPlayer);
    Player& p = m_players[size_t(nPlayer)];
    if (p.status != StatusPlaying)
        return Log(call, ErrWrongStatus);
    p.status = StatusPaused;
    return Log(call, Ok);
}

int FakeAudioControl::ResumeSound(int nPlayer)
{
    const QString call = QStringLiteral("ResumeSound(%1)").arg(nPlayer);
    if (!Valid(nPlayer))
        return Log(call, ErrInvalidPlayer);
    Player& p = m_players[size_t(nPlayer)];
    if (p.status != StatusPaused)
        return Log(call, ErrWrongStatus);
    p.status = StatusPlaying;
    return Log(call, Ok);
}

// A song that is loaded but not started counts as stopped, so seeking in it is refused. The new
// position is not held within the song's length.
int FakeAudioControl::SeekSound(int nPlayer, qint64 position)
{
    const QString call = QStringLiteral("SeekSound(%1,%2)").arg(nPlayer).arg(position);
    if (!Valid(nPlayer))
        return Log(call, ErrInvalidPlayer);
    Player& p = m_players[size_t(nPlayer)];
    if (p.status == StatusStopped)
        return Log(call, ErrWrongStatus);
    // In seconds, a position of 5 is stored as 5000, while the log line keeps the 5.
    p.positionMs = ScaleUnits() == ScaleSeconds ? position * 1000 : position;
    return Log(call, Ok);
}

int FakeAudioControl::SetPlayerVolume(int nPlayer, int nVolume)
{
    const QString call = QStringLiteral("SetPlayerVolume(%1,%2)").arg(nPlayer).arg(nVolume);
    if (!Valid(nPlayer))
        return Log(call, ErrInvalidPlayer);
    // The log keeps the volume as asked and the player the limited one: 140 is logged as 140 and
    // stored as 100.
    m_players[size_t(nPlayer)].volume = std::clamp(nVolume, 0, 100);
    return Log(call, Ok);
}

int FakeAudioControl::GetPlayerStatus(int nPlayer) const
{
    return Valid(nPlayer) ? m_players[size_t(nPlayer)].status : StatusStopped;
}

qint64 FakeAudioControl::GetCurrentPos(int nPlayer) const
{
    if (!Valid(nPlayer))
        return 0;
    const qint64 ms = m_players[size_t(nPlayer)].positionMs;
    // Whole seconds only: 61500 ms gives 61.
    return ScaleUnits() == ScaleSeconds ? ms / 1000 : ms;
}

qint64 FakeAudioControl::GetSoundDuration(int nPlayer) const
{
    return Valid(nPlayer) ? m_players[size_t(nPlayer)].durationMs : 0;
}

int FakeAudioControl::GetCurrentMinute(int nPlayer) const
{
    return Valid(nPlayer) ? int(m_players[size_t(nPlayer)].positionMs / 60000) : 0;
}

// The second within the minute, whatever the scale: 125000 ms is 125 s, which gives 5 here and 2
// in GetCurrentMinute.
int FakeAudioControl::GetCurrentSecond(int nPlayer) const
{
    return Valid(nPlayer) ? int(m_players[size_t(nPlayer)].positionMs / 1000 % 60) : 0;
}

// The values live only in the log line: player, switch, then the ten bands in order.
int FakeAudioControl::SetEqualizerValues(int nPlayer, int bEnable, int b1, int b2, int b3, int b4, int b5, int b6,
                                         int b7, int b8, int b9, int b10)
{
    QStringList values{QString::number(nPlayer), QString::number(bEnable)};
    for (int band : {b1, b2, b3, b4, b5, b6, b7, b8, b9, b10})
        values << QString::number(band);
    return Log(QStringLiteral("SetEqualizerValues(%1)").arg(values.join(QLatin1Char(','))),
               Valid(nPlayer) ? Ok : ErrInvalidPlayer);
}

int FakeAudioControl::GetPlayerVolume(int nPlayer) const
{
    return Valid(nPlayer) ? m_players[size_t(nPlayer)].volume : 0;
}

// Like the two setters below, it writes no log line, raises no signal and ignores an unknown
// player.
void FakeAudioControl::SetStatus(int nPlayer, int status)
{
    if (Valid(nPlayer))
        m_players[size_t(nPlayer)].status = status;
}

void FakeAudioControl::SetPositionMs(int nPlayer, qint64 ms)
{
    if (Valid(nPlayer))
        m_players[size_t(nPlayer)].positionMs = ms;
}

// Holds until the next load, which sets the length again from SetFileDuration or the default.
void FakeAudioControl::SetDurationMs(int nPlayer, qint64 ms)
{
    if (Valid(nPlayer))
        m_players[size_t(nPlayer)].durationMs = ms;
}

void FakeAudioControl::FinishSong(int nPlayer)
{
    if (!Valid(nPlayer))
        return;
    Player& p = m_players[size_t(nPlayer)];
    // The state is complete before the signal goes out, because a directly connected slot runs
    // inside the emit and may already load or start the next song on this player.
    p.status = StatusStopped;
    p.positionMs = p.durationMs;
    emit SoundDone(nPlayer);
}

// Unlike FinishSong, it leaves the position where the failure struck; the file stays loaded.
void FakeAudioControl::FailSong(int nPlayer, const QString& message)
{
    if (!Valid(nPlayer))
        return;
    m_players[size_t(nPlayer)].status = StatusStopped;
    emit SoundError(nPlayer, message);
}

} // namespace testsupport
