#pragma once

#include "open_image.h"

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

namespace mordwick {

class UserDialogs;

// The editor window. Owns its controls and the loaded ROM image; every question to the user goes
// through the UserDialogs it is given. The name list is read from programFolder/outside.txt.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    EditorWindow(UserDialogs& dialogs, QString programFolder, QWidget* parent = nullptr);

    // For the GoTo window: the keys of the loaded image (empty before a load, replaced by each
    // load), and selecting entry i of the record selector, which shows record i even when it is
    // already selected.
    const std::vector<std::string>& offsetKeys() const { return image_.offsetKeys; }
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

    void loadChosenImage();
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
    OpenImage image_;
    // The record that the fields show (its selector entry) and the file it was read from, which is
    // the only file a save of it may write; -1 before the first show.
    int shownIndex_ = -1;
    FileIdentity shownImage_;

    QComboBox* spriteNameSelector = nullptr;
    QComboBox* typeSelector = nullptr;
    QComboBox* directionSelector = nullptr;
    QLineEdit* spriteNumberBox = nullptr;
    QLineEdit* textPointerHighBox = nullptr;
    QLineEdit* textPointerMiddleBox = nullptr;
    QLineEdit* textPointerLowBox = nullptr;
    QLineEdit* moveNumberBox = nullptr;
    QLineEdit* offsetBox = nullptr;
    QLineEdit* itemNumberBox = nullptr;
    QLineEdit* otherItemDataThirdBox = nullptr;
    QLineEdit* otherItemDataSecondBox = nullptr;
    QLineEdit* otherItemDataFirstBox = nullptr;
    QLineEdit* eventFlagFirstBox = nullptr;
    QLineEdit* eventFlagSecondBox = nullptr;
    // Staging fields, below the visible area: a save puts the byte texts here before writing.
    QLineEdit* spriteHexStaging = nullptr;
    QLineEdit* spriteHighStaging = nullptr;
    QLineEdit* spriteLowStaging = nullptr;
    QLineEdit* moveNumberStaging = nullptr;
    QLineEdit* directionStaging = nullptr;
    QLineEdit* typeStaging = nullptr;
    QLineEdit* itemNumberStaging = nullptr;
    QPushButton* randomOffsetButton = nullptr;
    QPushButton* saveButton = nullptr;

    QAction* loadAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* gotoAction = nullptr;
    QAction* safetyLockAction = nullptr;
};

}
