#pragma once
// The charge taken before a patron's pick is queued.
#include <QString>

// Charge kinds of a pick: add to the end, add to the top, play now.
inline constexpr int kChargeAdd = 1;
inline constexpr int kChargeTop = 2;
inline constexpr int kChargePlayNow = 3;

// The price of a kind: CreditsPerTopSong for 2, CreditsPerPlayNow for 3,
// CreditsPerSong for every other kind (0 counts as 1).
int CreditPrice(int kind);

// The "Song Already In Queue" message text for a song.
QString AlreadyInQueueMessage(const QString& artist, const QString& title);
// Shows the "Song Already In Queue" notice for the song's library row.
void ShowAlreadyInQueue(const QString& artist, const QString& title);

// True lets the caller queue the song; false means the pick was refused
// (already queued, or not enough credits: the Not Enough Credits window
// shows) and nothing was charged.
bool ChargeCredits(int kind, const QString& FileName);

// ChargeCredits in two steps, for a caller that must queue the song before
// it takes the money: MayCharge refuses as ChargeCredits does and takes
// nothing; TakeCredits then takes the price (nothing with credits off).
bool MayCharge(int kind, const QString& FileName);
void TakeCredits(int kind);
// What TakeCredits takes for a kind: the price in credit mode, else 0.
qint32 ChargeFor(int kind);
// Credits paid for a pick that could not be played come back.
void GiveBackCredits(qint32 credits);

// The credits display (the main window's, above the queue), told after a
// charge changed gintCredits. The program's assembly registers the
// shell's display (player/startup/PlayerAssembly.cpp).
class CreditsDisplay {
public:
    virtual ~CreditsDisplay() = default;
    virtual void ShowCredits() = 0;
};
