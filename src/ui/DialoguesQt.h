#pragma once

#include <QWidget>

#include "ui/ServiceDialogues.h"

// The real message boxes and file dialogs, modal to `proprietaire`.
class TDialoguesQt : public IServiceDialogues {
 public:
  explicit TDialoguesQt(QWidget* proprietaire) : FProprietaire(proprietaire) {}

  void Message(TIconeMessage icone, const QString& titre, const QString& texte) override;
  std::optional<QString> DemanderCheminSauvegarde(const TDemandeSauvegarde& demande) override;
  std::optional<QString> DemanderCheminOuverture(const TDemandeOuverture& demande) override;

 private:
  QWidget* FProprietaire;
};
