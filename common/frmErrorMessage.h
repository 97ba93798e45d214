#pragma once
// The one dialog through which every program reports errors, shows notices
// and asks Yes/No questions. The player shows it modally; the Configurator
// shows its reports beside its window and reuses one open dialog.
#include "common/ErrorReport.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <vector>

class QLabel;
class QTextEdit;
class SkinnedButton;
class TextPlate;

class frmErrorMessage : public QDialog {
    Q_OBJECT
public:
    // Runs the dialog's load: button looks, background, answer No.
    explicit frmErrorMessage(QWidget* parent = nullptr);
    ~frmErrorMessage() override;

    // Fills the dialog for a message or a report (the steps of
    // ShowErrorMessage up to showing it).
    void FillMessage(const ErrorMessageArgs& args);
    // Fills the dialog for a Yes/No question.
    void FillQuestion(const QString& message, const QString& title);
    // Puts the captions, pictures and visibility back to their initial values
    // (a reused dialog starts again from them).
    void ResetToDesign();

    // The dialog's own copy of the button look; the player's keeps plain text.
    void FormatButton(QWidget* FormHwnd, QWidget* hwnd, const QString& sCaption, int shape = 0, int ButtonType = 0,
                      bool SubClass = true, int FontSize = 9);
    void BoldErrorLabel(const QString& label);

    // Where the error picture came from: the file loaded, or empty for the
    // built-in picture or a stand-in for a missing file.
    QString errorPictureFile() const { return m_errorPictureFile; }
    // Which picture is shown: 0 built-in, 1 error, 2 information, 3 question.
    int errorPictureKind() const { return m_errorPictureKind; }
    QString backgroundFile() const { return m_backgroundFile; }

    void cmdCopy_Click();
    void cmdOK_Click();
    void cmdYes_Click();
    void cmdNo_Click();

    // Controls; their object names are the skin and test keys.
    QLabel* imgBG = nullptr;
    QWidget* Shape1 = nullptr;
    QLabel* imgError = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblMessage = nullptr;
    QTextEdit* txtError = nullptr;
    QLabel* lblCutAndPaste = nullptr;
    SkinnedButton* cmdCopy = nullptr;
    SkinnedButton* cmdYes = nullptr;
    SkinnedButton* cmdNo = nullptr;
    SkinnedButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void LoadBackground();
    void SetErrorPicture(int kind);
    void FitQuestion();
    void FitList();
    void Unload();
    bool HandleKey(QKeyEvent* event);
    // Lays a plate under each text shown, as dark as the background
    // beneath the text needs for it to read (none where it reads already).
    void LayTextPlates();

    QString m_errorPictureFile;
    int m_errorPictureKind = 0;
    QString m_backgroundFile;
    std::vector<TextPlate*> m_plates; // under lblTitle, lblMessage, lblCutAndPaste
};

// The presenters: ShowErrorMessage and AskQuestion through the dialog.
void ShowErrorDialog(const ErrorMessageArgs& args);
int AskQuestionDialog(const QString& message, const QString& title, const QuestionStillAsked& stillAsked);
// Makes every ShowErrorMessage and AskQuestion use the dialog.
void InstallErrorDialog();

// A question that closes by itself carries this property: the idle switches
// do not wait for it as they wait for the operator's dialogs.
inline constexpr const char* kClosesByItselfProperty = "closesByItself";
// How often such a question asks whether it still holds.
inline constexpr int kQuestionCheckMs = 250;

// The Configurator's open modeless dialog, if any (a second report reuses it).
frmErrorMessage* OpenModelessErrorDialog();

// The dialog's fixed texts.
inline constexpr const char* kErrorDialogTitle = "An Unexpected Error Has Occurred!!";
inline constexpr const char* kErrorDialogMessage = "Error Message";
inline constexpr const char* kErrorTextCopiedNotice =
    "The error text has been copied to the clipboard.  You may now paste the text into an email message.";
// The support note with the support address filled in.
QString SupportNoteText();
