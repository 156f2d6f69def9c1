#pragma once
#include "ui/UiOnly.h"
// The program's services, made once where it starts: the parts above the
// document hand in what they serve, and the application gives the one
// CServices to every document it makes (views and jobs reach it through their
// document). Owned by the application object.

#include "assistant/AssistantCommands.h"
#include "document/Services.h"
#include "shell/ui/ShellServices.h"

class CZorApp;

class CProgramServices
{
public:
    explicit CProgramServices(CZorApp& app);
    CProgramServices(const CProgramServices&) = delete;
    CProgramServices& operator=(const CProgramServices&) = delete;

    CServices& Services() { return m_services; }

private:
    ShellServices m_shell;
    assistant::CAssistantCommands m_assistant;
    CServices m_services;
};
