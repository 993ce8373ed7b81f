#pragma once

#include <utility>
#include <vector>

#include <QChar>
#include <QJsonObject>
#include <QString>

#include "etude/SyntheseAnalyse.h"

// What is said of a beam of two loops: its second loop and how it is judged.
namespace Etude {

// "réflecteur fermé de 22,040 m, 3,175 m derrière", or "boucle égale, 3,175 m derrière, stub
// RG-58 court-circuité de 1,200 m".
QString TexteReflecteur(const Nec::TModeleBoucle& modele, QChar ds);
QString TexteStub(const Ligne::TStub& stub, QChar ds);

// "14,050 – 14,310 MHz (260 kHz)", or why there is none.
QString TexteBandeAvantArriere(const TFaisceauAnalyse& faisceau, double frequenceMHz, QChar ds);

// The beam's lines of the analysis text, label and value.
std::vector<std::pair<QString, QString>> LignesFaisceau(const TResultatAnalyse& resultat, QChar ds);

// `elements`, and a beam's second loop and figures, added to a JSON object: the model's, with its
// driven loop cut to `perimetreCoupeM`, which a switched reflector follows.
void AjouterJsonFaisceau(QJsonObject& objet, const Nec::TModeleBoucle& modele,
                         double perimetreCoupeM, const std::optional<TFaisceauAnalyse>& faisceau);
void AjouterJsonFaisceau(QJsonObject& objet, const TResultatAnalyse& resultat);

// "Faisceau : réflecteur fermé de 22,700 m, 3,172 m derrière ; avant 6,83 dBi, avant/arrière
// 31,0 dB, au pire 18,2 dB sur 120°, ≥ 15 dB sur 14,010 – 14,380 MHz (370 kHz)".
QString TexteFaisceau(const Nec::TModeleBoucle& modele, const TFaisceauAnalyse& faisceau, QChar ds);

}  // namespace Etude
