// A stand-in main window holding the controls the launch reads, by their object names.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class LaunchWindow : public QWidget {
public:
    LaunchWindow();

    QComboBox *map;
    QComboBox *mod;
    QComboBox *extra;
    QComboBox *host;
    QCheckBox *multiplayer;
    QCheckBox *closeOnRun;
    QRadioButton *hostGame;
    QRadioButton *joinGame;
    QRadioButton *listen;
    QRadioButton *dedicated;
    QCheckBox *usePort;
    QLineEdit *port;
    QCheckBox *usePassword;
    QLineEdit *password;
    QLineEdit *maxPlayers;
    QLineEdit *frag;
    QLineEdit *time;
    QPushButton *run;
};
