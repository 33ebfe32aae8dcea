#pragma once

#include "module1.h"

#include <QMainWindow>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UserDialogs;

// The editor window. Owns its controls and the loaded ROM image; every question to the user goes
// through the UserDialogs it is given. The name list is read from programFolder/outside.txt.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    Form1(UserDialogs& dialogs, QString programFolder, QWidget* parent = nullptr);

    // For the GoTo dialog: the keys of the loaded image (empty before a load; the same vector for
    // the window's life, as a load replaces its content), and selecting entry i of the record
    // selector, which shows record i even when it is already selected.
    const std::vector<std::string>& offsetKeys() const { return module1_.OffsetKeys; }
    void selectRecord(int index);
    UserDialogs& userDialogs() const { return dialogs_; }

signals:
    void gotoRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setTabOrder();

    void loadRom();
    void showRecord();
    void saveRecord();
    void applySafetyLock();
    void applyTypeRule();
    void pickRandomRecord();
    void confirmQuit();

    bool isLockOn() const;
    void setItemFieldsEnabled(bool enabled);
    void setOtherDataFieldsEnabled(bool enabled);
    // The box that a save writes from, by its object name.
    QLineEdit* writtenBox(std::string_view name) const;

    UserDialogs& dialogs_;
    const QString programFolder_;
    Module1 module1_;
    // The record that the fields show (its selector entry) and the file it was read from, which is
    // the only file a save of it may write; -1 before the first show.
    int shownIndex_ = -1;
    FileIdentity shownImage_;

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text16 = nullptr;
    QLineEdit* Text18 = nullptr;
    // Staging fields, below the visible area: a save puts the byte texts here before writing.
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text17 = nullptr;
    QLineEdit* Text19 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    QAction* file_load = nullptr;
    QAction* file_quit = nullptr;
    QAction* tools_goto = nullptr;
    QAction* tools_saftey = nullptr;
};
