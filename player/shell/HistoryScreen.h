#pragma once
// The History screen as others drive it: the History button and every
// song start reload it (a count and the page shown, never the whole table).
class HistoryScreen {
public:
    virtual ~HistoryScreen() = default;
    // Reloads the count and shows page 1 with no entry chosen.
    virtual void LoadHistory() = 0;
};
