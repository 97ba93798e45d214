/*
 * Runs the load behind the NEW button and passes its result to whichever of the two screens is
 * attached. LoadNewTracks queries the library, stores the rows in shared globals and then tells
 * the forms to show them; SwitchNewTracksView adds the heading and swaps the visible form. Other
 * code reaches this through the NewTracksScreen interface, which stays registered until both forms
 * are detached.
 */
#include "player/charts/NewTracksLoader.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/charts/ChartsState.h"
#include "player/charts/frmNewTracks.h"
#include "player/charts/frmNewTracks2.h"
#include "player/shell/Navigation.h"
#include "player/shell/NewTracksScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ShellState.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"

#include <QPointer>

namespace {

// A QPointer turns null when its form is destroyed, so each use tests it first.
QPointer<frmNewTracks> gSongsForm;
QPointer<frmNewTracks2> gCDsForm;

class NewTracksLoader final : public NewTracksScreen {
public:
    // The leading :: picks the free function; without it the method would call itself.
    void LoadNewTracks(int view) override { ::LoadNewTracks(view); }
    void SetHeading(int view, const QString& heading) override
    {
        if (view == kNewSongsView) {
            if (gSongsForm)
                gSongsForm->SetHeading(heading);
        } else if (gCDsForm) {
            gCDsForm->SetHeading(heading);
        }
    }
    void PrepareNewTracks(int view) override
    {
        // The list grows with the library. The NEW button loads it anyway;
        // a screen shown another way first loads it then.
        const auto fill = [view] { ::LoadNewTracks(view, false); };
        // Both forms get the same fill. Whichever runs it first loads for both, and LoadNewTracks
        // drops the one still waiting on the other.
        if (gSongsForm)
            gSongsForm->FillWhenShown(fill);
        if (gCDsForm)
            gCDsForm->FillWhenShown(fill);
    }
};

NewTracksLoader gLoader;

} // namespace

void AttachNewTracksForm(frmNewTracks* form)
{
    gSongsForm = form;
    RegisterScreenInterface<NewTracksScreen>(&gLoader);
}

void AttachNewTracksForm(frmNewTracks2* form)
{
    gCDsForm = form;
    RegisterScreenInterface<NewTracksScreen>(&gLoader);
}

void DetachNewTracksForm(const QWidget* form)
{
    // Only a pointer to this very form is cleared, so detaching an old form leaves a newer one
    // attached.
    if (gSongsForm.data() == form)
        gSongsForm = nullptr;
    if (gCDsForm.data() == form)
        gCDsForm = nullptr;
    if (!gSongsForm && !gCDsForm)
        UnregisterScreenInterface<NewTracksScreen>(&gLoader);
}

void LoadNewTracks(int view, bool recordHistory)
{
    // This load fills both screens: a fill waiting for their first showing is done.
    for (ScreenBase* form : {static_cast<ScreenBase*>(gSongsForm.data()), static_cast<ScreenBase*>(gCDsForm.data())})
        if (form)
            form->DropWaitingFill();
    // Any other value, 0 included, becomes the CDs view, so gintNewTracksMode gets one of the two
    // constants.
    if (view != kNewSongsView)
        view = kNewCDsView;
    gintNewTracksMode = view;
    // Read once, so the cut-off, the message row and the load all name the same number of days.
    const int days = gintDisplayNewDays;
    // A failed query has been reported; the screens then show an empty list.
    const NewTracksLists lists =
        QueryNewTracks(view, gstrCurrentMusicLibrary, NewTracksCutOff(PlayerNow().date(), days))
            .value_or(NewTracksLists{});
    gNewSongRows = lists.songs;
    gNewCDRows = lists.cds;
    // Applies to either view: an empty CDs load also leaves the message as the single song row. A
    // CDs load that lists something leaves gNewSongRows empty.
    if (lists.listedSongs == 0)
        gNewSongRows = {NoSongsRow(days)};
    // This is 0 after a songs load, which fills no CD rows.
    glngNewCDPageCount = NewTracksPageCount(qint64(gNewCDRows.size()), kNewCDsPerPage);

    const NewTracksLoad load{view, lists.listedSongs, lists.firstLetter, days};
    // The globals must be complete by now, because the load carries only the view, counts and
    // letter, not the rows.
    if (gSongsForm)
        gSongsForm->ShowNewList(load);
    if (gCDsForm)
        gCDsForm->ShowNewList(load);
    // One history entry stands for both NEW screens.
    if (recordHistory)
        PushScreenHistory(ScreenId::NewTracks);
    ClearStatus();
}

void SwitchNewTracksView(int view)
{
    // Loads before showing, so the form already has its rows and no waiting fill when it appears.
    LoadNewTracks(view);
    const int days = gintDisplayNewDays;
    if (view == kNewSongsView) {
        // Returning here leaves the other form visible rather than hiding it with nothing to
        // replace it.
        if (!gSongsForm)
            return;
        gSongsForm->SetHeading(NewSongsHeading(days));
        gSongsForm->show();
        if (gCDsForm)
            gCDsForm->hide();
    } else {
        if (!gCDsForm)
            return;
        gCDsForm->SetHeading(NewCDsHeading(days));
        gCDsForm->show();
        if (gSongsForm)
            gSongsForm->hide();
    }
}
