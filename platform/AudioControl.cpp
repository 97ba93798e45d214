#include "platform/AudioControl.h"

#include "platform/AudioPlayer.h"

#include <QFileInfo>

AudioControl::AudioControl(QObject* parent)
    : QObject(parent)
{
}

AudioControl::~AudioControl() = default;

int AudioControl::InitDJSystem(int nTotalPlayers, quintptr, int, int, int, int)
{
    if (nTotalPlayers < 1 || nTotalPlayers > kMaxPlayers)
        return ErrInvalidPlayer;
    m_players.clear();
    for (int i = 0; i < nTotalPlayers; ++i) {
        auto player = std::make_unique<AudioPlayer>();
        connect(player.get(), &AudioPlayer::Finished, this, [this, i] { emit SoundDone(i); });
        connect(player.get(), &AudioPlayer::Failed, this, [this, i](const QString& m) { emit SoundError(i, m); });
        m_players.push_back(std::move(player));
    }
    return Ok;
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
    if (p->Load(strFilename))
        return Ok;
    return QFileInfo::exists(strFilename) ? ErrLoadFailed : ErrFileMissing;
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
    if (p->status() == AudioPlayer::Stopped)
        return ErrWrongStatus;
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
    return p && p->isLoaded() ? p->DurationMs() : 0;
}

int AudioControl::GetCurrentMinute(int nPlayer) const
{
    return int(PositionMs(nPlayer) / 1000 / 60);
}

int AudioControl::GetCurrentSecond(int nPlayer) const
{
    return int(PositionMs(nPlayer) / 1000 % 60);
}

int AudioControl::SetEqualizerValues(int nPlayer, int bEnable, int nValueBand1, int nValueBand2,
                                     int nValueBand3, int nValueBand4, int nValueBand5, int nValueBand6,
                                     int nValueBand7, int nValueBand8, int nValueBand9, int)
{
    AudioPlayer* p = Player(nPlayer);
    if (!p)
        return ErrInvalidPlayer;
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
