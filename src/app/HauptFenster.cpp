#include "HauptFenster.h"

THauptFenster::THauptFenster(QWidget* parent) : QMainWindow(parent) {}

THauptFenster::~THauptFenster() = default;

void THauptFenster::OnCreate(const QStringList& argumente)
{
    Q_UNUSED(argumente);
    show();
}

void THauptFenster::FensterHervorholen()
{
    showNormal();
    raise();
    activateWindow();
}
