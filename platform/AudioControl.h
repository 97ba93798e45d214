#pragma once
// The MP3 audio control: up to four players (the player uses two, 0 and 1,
// for the crossfade) that sound at the same time with their own volumes.
//
// Units: positions in ScaleUnits (0 milliseconds, 1 whole seconds);
// durations always in milliseconds. Status: 1 playing, 2 paused, 3 stopped
// (also before any load), reported at once after each request.
// Results: 0 success, a negative AudioControl::Result otherwise.
//
// The operations are virtual so that tests can stand a recording fake in
// for the real players.
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class AudioPlayer;

class AudioControl : public QObject {
    Q_OBJECT
public:
    enum Result {
        Ok = 0,
        ErrInvalidPlayer = -1,   // no such player (or InitDJSystem not called)
        ErrNotLoaded = -2,       // no file loaded, or the last load failed
        ErrLoadFailed = -3,      // the file does not exist or cannot be decoded
        ErrWrongStatus = -4,     // e.g. pausing a player that does not play
        ErrFailed = -5,          // the pipeline refused the request
        ErrFileMissing = -6,     // no file by that name (deleted since it was queued)
    };
    enum ScaleUnit { ScaleMilliseconds = 0, ScaleSeconds = 1 };
    enum Status { StatusPlaying = 1, StatusPaused = 2, StatusStopped = 3 };
    static constexpr int kMaxPlayers = 4;

    explicit AudioControl(QObject* parent = nullptr);
    ~AudioControl() override;

    // Creates nTotalPlayers players (1..4), replacing any earlier ones. The
    // window and output arguments are accepted and not used: every player
    // sounds on the one audio output.
    virtual int InitDJSystem(int nTotalPlayers, quintptr hWndParent = 0, int nOutput1 = 0, int nOutput2 = 0,
                     int nOutput3 = 0, int nOutput4 = 0);

    int ScaleUnits() const { return m_scaleUnits; }
    void setScaleUnits(int units);

    // Loads without playing; the duration is available afterwards. A file
    // that PrepareSound readied is taken as it stands, with no wait.
    virtual int LoadSoundFast(int nPlayer, const QString& strFilename);
    // Readies a file on a spare pipeline in the background, so that the
    // next song's start costs no load. Only a later LoadSoundFast of the
    // same file uses it; any other load leaves it unused. Returns
    // ErrLoadFailed when the file cannot be read.
    virtual int PrepareSound(const QString& strFilename);
    // The file PrepareSound readied last (empty when none waits).
    virtual QString PreparedSound() const;
    // The file a player holds, sounding or not (empty when none loaded).
    virtual QString LoadedSound(int nPlayer) const;
    // Plays the loaded file from its beginning (also after StopSound).
    virtual int PlaySound(int nPlayer);
    // Stops; the file stays loaded; never raises SoundDone.
    virtual int StopSound(int nPlayer);
    virtual int PauseSound(int nPlayer);
    virtual int ResumeSound(int nPlayer);
    // Moves a playing or paused player to a position in ScaleUnits.
    virtual int SeekSound(int nPlayer, qint64 position);
    // 0..100, clamped; a perceptual (cubic) curve.
    virtual int SetPlayerVolume(int nPlayer, int nVolume);

    virtual int GetPlayerStatus(int nPlayer) const;
    // Position in ScaleUnits (whole seconds with ScaleUnits 1).
    virtual qint64 GetCurrentPos(int nPlayer) const;
    // Length of the loaded file in milliseconds (0 when none).
    virtual qint64 GetSoundDuration(int nPlayer) const;
    // Minute part and second part of the current position.
    virtual int GetCurrentMinute(int nPlayer) const;
    virtual int GetCurrentSecond(int nPlayer) const;

    // Nine bands of -128..127 drive the player's equalizer (about ±12 dB);
    // band 10 is accepted and not used. bEnable 0 makes the sound flat.
    virtual int SetEqualizerValues(int nPlayer, int bEnable, int nValueBand1, int nValueBand2, int nValueBand3,
                           int nValueBand4, int nValueBand5, int nValueBand6, int nValueBand7,
                           int nValueBand8, int nValueBand9, int nValueBand10 = 0);

    // Reads for diagnostics and tests.
    int PlayerCount() const { return int(m_players.size()); }
    virtual int GetPlayerVolume(int nPlayer) const;
    std::array<double, 9> GetEqualizerGainsDb(int nPlayer) const;

signals:
    // A player's file played to its natural end. Delivered queued, once per
    // end; never after StopSound.
    void SoundDone(int nPlayer);
    // A file that started could not be decoded; the player has stopped.
    // Callers treat it as the song's end (it is not a natural end).
    void SoundError(int nPlayer, const QString& message);

private:
    AudioPlayer* Player(int nPlayer) const;
    int IndexOf(const AudioPlayer* player) const;
    std::unique_ptr<AudioPlayer> NewPlayer();
    bool TakePrepared(int nPlayer, const QString& strFilename);
    qint64 PositionMs(int nPlayer) const;

    int m_scaleUnits = ScaleMilliseconds;
    std::vector<std::unique_ptr<AudioPlayer>> m_players;
    std::unique_ptr<AudioPlayer> m_spare;   // the prepared file, or an old player
};
