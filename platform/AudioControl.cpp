/*
 * Maps numbered player calls onto a table of AudioPlayer pipelines and turns their outcomes into
 * result codes. InitDJSystem must run first, since until then the table is empty and no number is
 * valid. One spare pipeline sits outside the table: PrepareSound starts a file on it, and
 * LoadSoundFast swaps it in when the same file is asked for, otherwise loading on the player's own
 * pipeline. Because pipelines move between table and spare, signals look up their number when they
 * are raised. ScaleUnits affects only SeekSound and GetCurrentPos; positions are milliseconds
 * inside.
 */
#include "platform/AudioControl.h"

#include "platform/AudioPlayer.h"

#include <QFileInfo>

AudioControl::AudioControl(QObject* parent)
    : QObject(parent)
{
}

// Defined here because the header only forward-declares AudioPlayer, and the unique_ptr members
// need the complete type to delete it.
AudioControl::~AudioControl() = default;

int AudioControl::InitDJSystem(int nTotalPlayers, quintptr, int, int, int, int)
{
    // Checked before anything is torn down, so a refused count leaves the existing players as they
    // were.
    if (nTotalPlayers < 1 || nTotalPlayers > kMaxPlayers)
        return ErrInvalidPlayer;
    m_spare.reset();
    m_players.clear();
    for (int i = 0; i < nTotalPlayers; ++i)
        m_players.push_back(NewPlayer());
    return Ok;
}

// Players change places with the spare, so each reports under the number
// it holds when the event arrives; the spare reports nothing.
std::unique_ptr<AudioPlayer> AudioControl::NewPlayer()
{
    auto player = std::make_unique<AudioPlayer>();
    // Kept only as an identity to compare; capturing an index instead would go stale at the first
    // swap in TakePrepared.
    const AudioPlayer* p = player.get();
    connect(player.get(), &AudioPlayer::Finished, this, [this, p] {
        if (const int i = IndexOf(p); i >= 0)
            emit SoundDone(i);
    });
    connect(player.get(), &AudioPlayer::Failed, this, [this, p](const QString& m) {
        if (const int i = IndexOf(p); i >= 0)
            emit SoundError(i, m);
    });
    return player;
}

int AudioControl::IndexOf(const AudioPlayer* player) const
{
    for (size_t i = 0; i < m_players.size(); ++i)
        if (m_players[i].get() == player)
            return int(i);
    return -1;
}

void AudioControl::setScaleUnits(int units)
{
    m_scaleUnits = units == ScaleSeconds ? ScaleSeconds : ScaleMilliseconds;
}

AudioPlayer* AudioControl::Player(int nPlayer) const
{
    if (nPlayer < 0 || nPlayer >= int(m_players.size()))
        return nullptr;
    return m_players[size_t(nPlayer)].get();
}

int AudioControl::LoadSoundFast(int nPlayer, const QString& strFilename)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    // A prepared file that fails to finish gets a second try through Load on the player's own
    // pipeline.
    if (TakePrepared(nPlayer, strFilename) || p->Load(strFilename))
        return Ok;
    return QFileInfo::exists(strFilename) ? ErrLoadFailed : ErrFileMissing;
}

// The prepared pipeline takes the player's place, keeping its volume and
// equalizer; the one it replaces, stopped, becomes the next spare. A file
// deleted since it was prepared is not taken, so it is reported as missing.
bool AudioControl::TakePrepared(int nPlayer, const QString& strFilename)
{
    if (!m_spare || m_spare->path() != strFilename || !QFileInfo(strFilename).isFile())
        return false;
    // Waits for the background load if it is still under way, so a file prepared only just before
    // can still block here.
    if (!m_spare->FinishLoad()) {
        m_spare->Stop();
        return false;
    }
    std::unique_ptr<AudioPlayer>& slot = m_players[size_t(nPlayer)];
    // Must come before the swap, while slot still names the old player. The slot is a reference
    // into m_players, so swapping it changes the table itself.
    m_spare->TakeSettingsOf(*slot);
    slot->Stop();
    std::swap(slot, m_spare);
    m_spare->BeginLoad(QString());   // forgets the old file: never taken twice
    return true;
}

int AudioControl::PrepareSound(const QString& strFilename)
{
    if (m_players.empty())
        return ErrInvalidPlayer;
    // Asking again for the same file keeps the work already done. The empty test matters because a
    // taken spare has an empty path, which an empty name would match.
    if (m_spare && m_spare->path() == strFilename && !strFilename.isEmpty())
        return Ok;
    if (!m_spare)
        m_spare = NewPlayer();
    return m_spare->Prepare(strFilename) ? Ok : ErrLoadFailed;
}

QString AudioControl::PreparedSound() const
{
    return m_spare ? m_spare->path() : QString();
}

QString AudioControl::LoadedSound(int nPlayer) const
{
    const AudioPlayer* p = Player(nPlayer);
    // A player records its path before the load succeeds, so the loaded test keeps a failed file's
    // name from being returned.
    return p && p->isLoaded() ? p->path() : QString();
}

int AudioControl::PlaySound(int nPlayer)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    if (!p->isLoaded())
        return ErrNotLoaded;
    return p->Play() ? Ok : ErrFailed;
}

int AudioControl::StopSound(int nPlayer)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    p->Stop();
    return Ok;
}

int AudioControl::PauseSound(int nPlayer)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    return p->Pause() ? Ok : ErrWrongStatus;
}

int AudioControl::ResumeSound(int nPlayer)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    return p->Resume() ? Ok : ErrWrongStatus;
}

int AudioControl::SeekSound(int nPlayer, qint64 position)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    // Seek also refuses a stopped player, but with a plain false; testing here gives that case its
    // own code.
    if (p->status() == AudioPlayer::Stopped)
        return ErrWrongStatus;
    // With ScaleSeconds, 90 becomes 90000 ms. The player then limits the target to 0 and, when
    // known, the song's length.
    const qint64 ms = m_scaleUnits == ScaleSeconds ? position * 1000 : position;
    return p->Seek(ms) ? Ok : ErrFailed;
}

int AudioControl::SetPlayerVolume(int nPlayer, int nVolume)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    p->SetVolume(nVolume);
    return Ok;
}

int AudioControl::GetPlayerStatus(int nPlayer) const
{
    const AudioPlayer* p = Player(nPlayer);
    // The number passes through unmapped, so AudioPlayer's status values must stay equal to those
    // of Status.
    return p ? int(p->status()) : StatusStopped;
}

qint64 AudioControl::PositionMs(int nPlayer) const
{
    const AudioPlayer* p = Player(nPlayer);
    return p ? p->PositionMs() : 0;
}

qint64 AudioControl::GetCurrentPos(int nPlayer) const
{
    const qint64 ms = PositionMs(nPlayer);
    return m_scaleUnits == ScaleSeconds ? ms / 1000 : ms;
}

qint64 AudioControl::GetSoundDuration(int nPlayer) const
{
    const AudioPlayer* p = Player(nPlayer);
    // May block: when the pipeline gave no length, DurationMs waits for the background length
    // reader's result.
    return p && p->isLoaded() ? p->DurationMs() : 0;
}

int AudioControl::GetCurrentMinute(int nPlayer) const
{
    return int(PositionMs(nPlayer) / 1000 / 60);
}

int AudioControl::GetCurrentSecond(int nPlayer) const
{
    // Whole seconds left after the minutes: 125400 ms gives 125 s, so minute 2 and second 5,
    // whatever ScaleUnits is.
    return int(PositionMs(nPlayer) / 1000 % 60);
}

int AudioControl::SetEqualizerValues(int nPlayer, int bEnable, int nValueBand1, int nValueBand2,
                                     int nValueBand3, int nValueBand4, int nValueBand5, int nValueBand6,
                                     int nValueBand7, int nValueBand8, int nValueBand9, int)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
    // A band value of 64 becomes 6 dB. Disabling writes 0 dB to the bands and keeps no copy, so
    // enabling again needs the values passed anew.
    p->SetEqualizer(bEnable != 0, {nValueBand1, nValueBand2, nValueBand3, nValueBand4, nValueBand5,
                                   nValueBand6, nValueBand7, nValueBand8, nValueBand9});
    return Ok;
}

int AudioControl::GetPlayerVolume(int nPlayer) const
{
    const AudioPlayer* p = Player(nPlayer);
    return p ? p->Volume() : 0;
}

std::array<double, 9> AudioControl::GetEqualizerGainsDb(int nPlayer) const
{
    const AudioPlayer* p = Player(nPlayer);
    return p ? p->EqualizerGainsDb() : std::array<double, 9>{};
}
