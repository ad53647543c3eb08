// What the add-in library offers a host: its controls, created by class name.
#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

class ControlFactory {
public:
    virtual ~ControlFactory() = default;

    // The class names this library can create ("TarvexAddin.ReDeMpTiOn", ...).
    virtual QStringList ControlClasses() const = 0;
    // A new control owned by parent, or nullptr for a name the library does not know.
    virtual QWidget *CreateControl(const QString &className, QWidget *parent) = 0;
};

#define ControlFactory_iid "org.tarvex.ControlFactory/1.0"
Q_DECLARE_INTERFACE(ControlFactory, ControlFactory_iid)
