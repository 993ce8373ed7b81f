#pragma once

#include <vector>

#include "conception/Recherche.h"
#include "etude/EtudeCandidat.h"
#include "implantation/ImplantationNec.h"
#include "ligne/Catalogue.h"

// Site search answers made by hand, every figure of a candidate distinct from the others, so that
// one shown for another, or a rank off by one, shows in a text.

// The site of the hand-made answers: heights finer than a field shows them.
inline const Forme::TSite SITE_FACTICE{13.97, 2.53, 22};

// Candidate `n` (from 0): its gains fall with n, and its vertical and horizontal gains, its maximum
// and the gain toward the goal all differ.
inline Conception::TCandidat CandidatFactice(int n, std::vector<Forme::TLimite> limites = {}) {
  const double bas = 2.53 + n, haut = 13.97;
  const Forme::TSommet sommet = n % 2 ? Forme::TSommet::Bas : Forme::TSommet::Haut;
  const Forme::TAlimentation alimentation = Forme::ALIMENTATIONS[n % 5].alimentation;
  const double perimetre = 45.063 - 0.1 * n;
  Etude::TEtudeCandidat etude{perimetre,
                              {39.0 + n, 0.2},
                              1.68 - 0.25 * n,
                              2.03 - 0.25 * n,
                              20.2 + n,
                              1.98 - 0.25 * n,
                              -25.68 - n,
                              {{0, -30}, {15, 1.68 - 0.25 * n}, {20, 2.03 - 0.25 * n}, {90, -10}},
                              {},
                              Etude::BandeEtudiee(7.1, {}),
                              1.02 + 0.01 * n};
  etude.adaptation.type = Ligne::TTypeAdaptation::Serie;
  etude.adaptation.nom = QStringLiteral("série Ecoflex 10 à la boucle + Échelle 450");
  etude.adaptation.code = QStringLiteral("serie:Ecoflex 10");
  etude.adaptation.longueursM = {1.234 + 0.01 * n, 0.567};
  etude.adaptation.chaine = {Ligne::TTroncon{*Ligne::TrouverLigne(QStringLiteral("Ecoflex 10")),
                                             etude.adaptation.longueursM[0]},
                             Ligne::TTroncon{*Ligne::TrouverLigne(QStringLiteral("Échelle 450")),
                                             etude.adaptation.longueursM[1]}};
  etude.adaptation.tosF = 1.01;
  etude.adaptation.largeurTos2KHz = 233 + n;
  etude.adaptation.bandeTos2 = Ligne::TBande{7.0, 7.2};
  etude.adaptation.pireBande = {1.52 + 0.01 * n, n % 2 ? 7.0 : 7.2};
  etude.adaptation.couvreBande = true;
  const Conception::TBoucle boucle{
      sommet, alimentation,
      Forme::Triangle({sommet, Forme::ANGLE_EQUILATERAL, haut, alimentation}, perimetre, bas)
          .angleSommetDeg,
      bas, haut};
  return {boucle,
          {etude.gainViseeDbi, etude.adaptation.pireBande.tos, Ligne::TOS_SANS_COUPLEUR,
           etude.adaptation.largeurTos2KHz, etude},
          std::move(limites)};
}

// `candidats` loops ranked, the first against the mast and the width, and one feed without a loop.
inline Conception::TConception ConceptionFactice(int candidats) {
  Conception::TConception conception;
  for (int n = 0; n < candidats; ++n) {
    conception.candidats.push_back(
        CandidatFactice(n, n == 0 ? std::vector{Forme::TLimite::Mat, Forme::TLimite::Largeur}
                                  : std::vector<Forme::TLimite>{}));
  }
  conception.echecs.push_back({Forme::TSommet::Bas, Forme::TAlimentation::QuartOnde,
                               QStringLiteral("Le point à λ/4 du sommet est trop près du coin.")});
  conception.evaluations = 37;
  return conception;
}
