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
};

QueueScreenView* CurrentQueueScreenView();
void SetQueueScreenView(QueueScreenView* view);
