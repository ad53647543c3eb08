// The launch code's view of the main window's life: ending the program and its state.
#pragma once

class QWidget;

// Ends the program the way every "ends the program" does (shutdown saves).
void EndTheProgram(QWidget *main);
// True once the program was asked to end; the caller stops its remaining steps.
bool ProgramEnded(QWidget *main);
bool InterfaceIsHidden();
