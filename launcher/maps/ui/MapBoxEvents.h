// The map box's own events: a change recaptions its frame and sets its tooltip,
// leaving it trims its text, Enter hands on to the Run button.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QComboBox;
class QGroupBox;

class MapBoxEvents : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The selected game folder, for the tooltip's file lookup.
        std::function<QString()> gameDir;
        // Enter in the box: the focus to "Run SiN" and the parameters history (CheckAddCom).
        std::function<void()> enterPressed;
    };

    // Watches cboMapName for as long as it lives; fraMapName takes the caption.
    MapBoxEvents(QComboBox *cboMapName, QGroupBox *fraMapName, Hooks hooks);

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
    // Found again by a checked cast on each use: while the box is being destroyed
    // its line edit still sends events, and the box is no combo box any longer.
    QComboBox *box() const;
    QGroupBox *frame() const;

    QPointer<QObject> box_;
    QPointer<QObject> frame_;
    Hooks hooks_;
    bool toolTipHeld_ = false;
};
