// The windows of a first start: the start-up assistant "ASSDEM" (display, user name and password) and the notice
// "OKCoche" of a translated edition.
#pragma once

#include <string>

#include "FenScript.h"

// Planes 1, 2, 3 then 20. Plane 3 is left forward only when the password and its confirmation agree.
class CAssistantDemarrage : public CFenScriptAssistant {
  public:
    CAssistantDemarrage(const char* name, const char* password);

    int NextPlaneOf(int plane) override;
    int CanLeavePlane(int plane) override;
    void OnPlaneShown(int plane, int forward) override;
    const HandlerGroup* HandlerTable() const override;

    // What the user chose, once the window is validated.
    const std::string& Nom() const { return m_name; }
    const std::string& MotDePasse() const { return m_password; }
    int ModeAffichage() const { return m_mode; }
    int Interruption() const { return m_interruption; }

    void Prepare();
    void Recueille();

  private:
    std::string m_name;
    std::string m_password;
    int m_mode = 1;
    int m_interruption = 0;
};

// The notice: the product's name, the text, and a box to tick so that it is not shown again.
class CAvisDemarrage : public CFenScript {
  public:
    CAvisDemarrage(const char* product, const char* text);
    const HandlerGroup* HandlerTable() const override;
    bool Coche() const { return m_checked; }

    void Prepare();
    void Recueille();

  private:
    std::string m_product;
    std::string m_text;
    bool m_checked = false;
};
