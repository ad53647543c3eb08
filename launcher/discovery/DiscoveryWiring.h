// Connects the main window's controls and menu entries to the discovery procedures.
#pragma once

class QWidget;

// The mod box's leave check, the "Refresh/Display" entries, the config popup on
// the right button over "Edit Config", the "Edit Config" click, and completion
// in the map box. Call once, after the window's controls exist.
void WireDiscovery(QWidget *main);
