#pragma once
// A recording stand-in for the audio control: no sound, every request
// written to a call log ("LoadSoundFast(0,/m/a.mp3)", "PlaySound(1)",
// "SetPlayerVolume(1,40)", "StopSound(0)"), and the players' status,
// position and length set by the test. SoundDone is raised only when the
// test asks for it.
#include "platform/AudioControl.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

namespace testsupport {

class FakeAudioControl : public AudioControl {
public:
    struct Player {
        QString file;          // loaded file ("" when none)
        int status = StatusStopped;
        qint64 positionMs = 0;
        qint64 durationMs = 0;
        int volume = 100;
    };

    explicit FakeAudioControl(QObject* parent = nullptr);

    int InitDJSystem(int nTotalPlayers, quintptr hWndParent = 0, int nOutput1 = 0, int nOutput2 = 0,
                     int nOutput3 = 0, int nOutput4 = 0) override;
    int LoadSoundFast(int nPlayer, const QString& strFilename) override;
    int PlaySound(int nPlayer) override;
    int StopSound(int nPlayer) override;
    int PauseSound(int nPlayer) override;
    int ResumeSound(int nPlayer) override;
    int SeekSound(int nPlayer, qint64 position) override;
    int SetPlayerVolume(int nPlayer, int nVolume) override;
    int GetPlayerStatus(int nPlayer) const override;
    qint64 GetCurrentPos(int nPlayer) const override;
    qint64 GetSoundDuration(int nPlayer) const override;
    int GetCurrentMinute(int nPlayer) const override;
    int GetCurrentSecond(int nPlayer) const override;
    int SetEqualizerValues(int nPlayer, int bEnable, int nValueBand1, int nValueBand2, int nValueBand3,
                           int nValueBand4, int nValueBand5, int nValueBand6, int nValueBand7, int nValueBand8,
                           int nValueBand9, int nValueBand10 = 0) override;
    int GetPlayerVolume(int nPlayer) const override;
    // Kept apart from the call log: the file readied last, and every file
    // readied, in order.
    int PrepareSound(const QString& strFilename) override;
    QString PreparedSound() const override { return m_prepared; }
    const QStringList& PreparedSounds() const { return m_preparedAll; }
    QString LoadedSound(int nPlayer) const override { return Valid(nPlayer) ? State(nPlayer).file : QString(); }

    // The call log, oldest first, and the calls of one operation.
    const QStringList& Calls() const { return m_calls; }
    QStringList CallsOf(const QString& operation) const;
    void ClearCalls() { m_calls.clear(); }

    // Scripting. A file named in FailLoad does not load (and PlaySound then
    // fails); a loaded file's length is the one given here (default 180 s).
    void FailLoad(const QString& file) { m_failing.insert(file); }
    // A file named in MissingFile loads as one that no longer exists.
    void MissingFile(const QString& file) { m_missing.insert(file); }
    void FileBack(const QString& file) { m_missing.remove(file); }
    void SetFileDuration(const QString& file, qint64 ms) { m_lengths.insert(file, ms); }
    void SetStatus(int nPlayer, int status);
    void SetPositionMs(int nPlayer, qint64 ms);
    void SetDurationMs(int nPlayer, qint64 ms);
    const Player& State(int nPlayer) const { return m_players.at(size_t(nPlayer)); }

    // Ends a player's song: it stops and SoundDone(nPlayer) is raised at
    // once (the real control delivers it queued).
    void FinishSong(int nPlayer);
    // A decoding failure of a started file: stops and raises SoundError.
    void FailSong(int nPlayer, const QString& message = QStringLiteral("decode failed"));

private:
    bool Valid(int nPlayer) const { return nPlayer >= 0 && nPlayer < int(m_players.size()); }
    int Log(const QString& call, int result);

    std::array<Player, kMaxPlayers> m_players{};
    QStringList m_calls;
    QSet<QString> m_failing;
    QSet<QString> m_missing;
    QHash<QString, qint64> m_lengths;
    QString m_prepared;
    QStringList m_preparedAll;
};

} // namespace testsupport
