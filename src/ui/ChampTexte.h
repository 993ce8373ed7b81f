#pragma once

#include <QLineEdit>
#include <QString>

// The width a line edit leaves its text: its contents less the margin it keeps around the text.
int PlaceTexte(const QLineEdit& champ);

// The text in the field; where the field shows only its beginning, the whole of it in the tooltip,
// else none.
void DefinirTexteChamp(QLineEdit& champ, const QString& texte);
