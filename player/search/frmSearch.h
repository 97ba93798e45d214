#pragma once
// The on-screen keyboard. It serves the operator password prompt here
// (check and new password); the song search builds on the same screen.
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class SkinnedButton;

class frmSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    // Readies the screen for a mode: empties the text, masks it in the
    // password check, sets both prompt labels (an empty prompt keeps them)
    // and shows or hides Cancel.
    void PrepareMode(int mode, const QString& prompt);

    void cmdKey_Click(int index);
    void cmdSpace_Click();
    void cmdBackspace_Click();
    void cmdClear_Click();
    void cmdEnter_Click();
    void cmdCancel_Click();

    QLabel* lblHeader = nullptr;
    QLabel* lblHeader2 = nullptr;
    QLineEdit* txtSearch = nullptr;
    std::vector<SkinnedButton*> cmdKey; // A..Z then 0..9
    SkinnedButton* cmdSpace = nullptr;
    SkinnedButton* cmdBackspace = nullptr;
    SkinnedButton* cmdClear = nullptr;
    SkinnedButton* cmdEnter = nullptr;
    SkinnedButton* cmdCancel = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Type(const QString& text);
};

// The keys' captions in cmdKey order.
QString KeyboardKeyCaption(int index);
