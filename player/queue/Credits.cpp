/*
 * Decides whether a pick may be queued and moves its price out of gintCredits and back in.
 * MayCharge only tests and shows the refusal, TakeCredits only takes, and ChargeCredits runs them
 * in that order. Both changes of the count are passed on to the credits display, and with credit
 * mode off nothing is taken.
 */
#include "player/queue/Credits.h"

#include "player/queue/QueueNotices.h"
#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "player/queue/LibrarySongRow.h"
#include "player/queue/QueueStore.h"
#include "player/queue/frmInsufficientCredits.h"
#include "player/base/ScreenInterface.h"
#include "player/queue/QueueState.h"

#include <algorithm>

int CreditPrice(int kind)
{
    // A price below 0 from a hand-edited setting would add credits at each pick.
    switch (kind) {
    case kChargeTop:
        return std::max(0, gintCreditsPerTopSong);
    case kChargePlayNow:
        return std::max(0, gintCreditsPerPlayNow);
    default:
        return std::max(0, gintCreditsPerSong);
    }
}

QString AlreadyInQueueMessage(const QString& artist, const QString& title)
{
    const QString twoLines = QStringLiteral("\n\n");
    return artist + QStringLiteral(" - ") + title + twoLines +
           QStringLiteral(" is already in the queue and cannot be added again until it has finished playing.") +
           twoLines + QStringLiteral("Please make another selection.");
}

void ShowAlreadyInQueue(const QString& artist, const QString& title)
{
    ShowQueueMessage({.message = AlreadyInQueueMessage(artist, title),
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("Song Already In Queue"),
                      .fatal = false});
}

// The duplicate test comes first, so a patron short of credits still hears that the song is
// already queued. A balance equal to the price is enough: 2 credits pay a price of 2 and leave 0.
bool MayCharge(int kind, const QString& FileName)
{
    if (!gblnAllowRepeats && QueueHasFile(FileName)) {
        const auto row = CurrentLibrarySongRow(FileName);
        ShowAlreadyInQueue(row ? NullToString(row->Field(QStringLiteral("Artist"))) : QString(),
                           row ? NullToString(row->Field(QStringLiteral("Title"))) : QString());
        return false;
    }
    if (!gblnCreditMode || gintCredits >= CreditPrice(kind == 0 ? kChargeAdd : kind))
        return true;
    ShowInsufficientCredits();
    return false;
}

qint32 ChargeFor(int kind) { return gblnCreditMode ? CreditPrice(kind == 0 ? kChargeAdd : kind) : 0; }

namespace {

// Without a registered display the count still changes; only the showing is skipped.
void ShowCreditCount()
{
    if (CreditsDisplay* display = ScreenOf<CreditsDisplay>())
        display->ShowCredits();
}

} // namespace

// Does not look at the balance, so MayCharge has to come first or the count can fall below 0.
void TakeCredits(int kind)
{
    if (!gblnCreditMode)
        return;
    gintCredits -= ChargeFor(kind);
    ShowCreditCount();
}

// Does not ask for credit mode, so credits already paid come back even if the mode has since been
// turned off. The test for 0 or less keeps a refund from lowering the count.
void GiveBackCredits(qint32 credits)
{
    if (credits <= 0)
        return;
    gintCredits += credits;
    ShowCreditCount();
}

bool ChargeCredits(int kind, const QString& FileName)
{
    if (!MayCharge(kind, FileName))
        return false;
    TakeCredits(kind);
    return true;
}
