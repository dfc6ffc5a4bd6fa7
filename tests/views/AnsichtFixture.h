#pragma once

#include "Beispielanlage.h"
#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "views/KonfigurationsAnsicht.h"
#include "views/MatrixGeometrie.h"

#include "ui_MSNParametrierung.h"
#include "ui_TabAnklopfen.h"
#include "ui_TabBerechtigungen.h"
#include "ui_TabGebuehren.h"
#include "ui_TabKonfiguration.h"
#include "ui_TabKurzwahlen.h"
#include "ui_TabZuordnung.h"
#include "ui_abParametrierung.h"

#include <QLabel>
#include <QWidget>

#include <memory>

// The pages built from their forms under one parent, and the configuration views
// working on them, as the main window has them.
class AnsichtFixture
{
public:
    AnsichtFixture();
    ~AnsichtFixture();

    // Shows both blocks of the image, as after a read.
    void Anzeigen();

    QColor ZellFarbe(const QString& bild, int spalte, int zeile) const;
    QColor KastenFarbe(const QString& bild) const;
    template <typename T> T* Element(const QString& name) const
    {
        T* w = fenster.findChild<T*>(name);
        if (!w)
            throw std::runtime_error(name.toStdString());
        return w;
    }
    QLabel* Label(const QString& name) const { return Element<QLabel>(name); }

    QWidget fenster;
    QWidget* konfiguration;
    QWidget* zuordnung;
    QWidget* berechtigungen;
    QWidget* anklopfen;
    QWidget* grundParameter;
    QWidget* anschlussParameter;
    QWidget* gebuehren;
    QWidget* kurzwahlen;
    Ui::TabKonfiguration uiKonfiguration;
    Ui::TabZuordnung uiZuordnung;
    Ui::TabBerechtigungen uiBerechtigungen;
    Ui::TabAnklopfen uiAnklopfen;
    Ui::MSNParametrierung uiGrund;
    Ui::abParametrierung uiAnschluss;
    Ui::TabGebuehren uiGebuehren;
    Ui::TabKurzwahlen uiKurzwahlen;

    KonfigurationsAbbild abbild;
    Anschlusswerte werte;
    MatrixGeometrie geometrie;
    bool ruhe = true;
    std::unique_ptr<KonfigurationsAnsicht> ansicht;
};

// Pixel on the tick's path: black or red when ticked, white when wiped, the button face
// when greyed.
inline const QColor Weiss{255, 255, 255};
inline const QColor Schwarz{0, 0, 0};
inline const QColor Rot{255, 0, 0};
QColor Gesperrt();
