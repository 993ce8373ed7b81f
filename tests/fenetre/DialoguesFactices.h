#pragma once

#include <vector>

#include "ui/ServiceDialogues.h"

// Answers the window's dialogs at once and remembers what they showed.
class TDialoguesFactices : public IServiceDialogues {
 public:
  struct TMessage {
    TIconeMessage icone;
    QString titre;
    QString texte;
  };

  void Message(TIconeMessage icone, const QString& titre, const QString& texte) override {
    messages.push_back({icone, titre, texte});
  }

  std::optional<QString> DemanderCheminSauvegarde(const TDemandeSauvegarde& demande) override {
    demandes.push_back(demande);
    return reponseSauvegarde;
  }

  std::optional<QString> DemanderCheminOuverture(const TDemandeOuverture& demande) override {
    ouvertures.push_back(demande);
    return reponseOuverture;
  }

  std::vector<TMessage> messages;
  std::vector<TDemandeSauvegarde> demandes;
  std::optional<QString> reponseSauvegarde;
  std::vector<TDemandeOuverture> ouvertures;
  std::optional<QString> reponseOuverture;
};
