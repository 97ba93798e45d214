#pragma once
// The Top 20 screen as other screens drive it: the TOP 20 button refills
// its list every time it is touched.
class Top20Screen {
public:
    virtual ~Top20Screen() = default;
    // Fills the twenty places from the play counts as they stand now.
    virtual void GetTop20() = 0;
};
