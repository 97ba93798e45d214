#pragma once
// The queue screen as the queue's redraw sees it. The screen registers
// itself while it exists; without it the redraw still keeps the counts, the
// up-next mark and the saved queue.
struct QueueScreenModel;

class QueueScreenView {
public:
    virtual ~QueueScreenView() = default;
    virtual void ShowQueue(const QueueScreenModel& model) = 0;
    virtual void HideRows() = 0;
    virtual void ClearSelection() = 0;
    // The page label (lblPage), read as a number (no number counts 0).
    virtual int PageLabel() const = 0;
    virtual void SetPageLabel(int page) = 0;
    // The screen-elements page saved: the playlist and clear buttons follow
    // their flags now (clear only while a song plays).
    virtual void ApplyElementChoices(bool playing) { (void)playing; }
};

// The queue screen while it exists (the same registry as
// ScreenOf<QueueScreenView>() in player/base/ScreenInterface.h).
QueueScreenView* CurrentQueueScreenView();
void SetQueueScreenView(QueueScreenView* view);
