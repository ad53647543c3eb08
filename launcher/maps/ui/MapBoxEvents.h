// The map box's own events: a change recaptions its frame and sets its tooltip,
// leaving it trims its text, Enter hands on to the Run button.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QGroupBox;
class QWidget;

class MapBoxEvents : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The selected game folder, for the tooltip's file lookup.
        std::function<QString()> gameDir;
        // Enter in the box: the focus to "Run SiN" and the parameters history (CheckAddCom).
        std::function<void()> enterPressed;
        // The box's text (none once the box is being destroyed: its line edit still
        // sends events then), and the same set.
        std::function<std::optional<QString>()> text;
        std::function<void(const QString &)> setText;
    };

    // Watches cboMapName and its line edit for as long as they live; fraMapName
    // takes the caption. The box's owner calls cboMapName_Change when its text changes.
    MapBoxEvents(QWidget *cboMapName, QWidget *lineEdit, QGroupBox *fraMapName, Hooks hooks);

    // The Change handler, also for a text set without an edit signal.
    void cboMapName_Change();
    // While held, a change recaptions the frame only: the tooltip looks the map's
    // file up, and a name not found exactly reads its whole folder, which start-up
    // leaves to the thread that reads the map list. Released, or shown while held,
    // the tooltip follows the text again.
    void holdToolTip();
    void releaseToolTip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *frame() const;

    QPointer<QObject> box_;
    QPointer<QObject> edit_;
    QPointer<QObject> frame_;
    Hooks hooks_;
    bool toolTipHeld_ = false;
};
