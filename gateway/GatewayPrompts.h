#pragma once
// The link's questions for a supply the gateway serves: nobody sits at a daemon,
// so every message goes to standard error under the supply's name and nobody is
// waited for. Yes/No questions get No (never carry on past a fault unattended);
// file and value prompts are cancelled.

#include "core/Prompts.h"

namespace dalto::gateway {

class GatewayPrompts final : public Prompts {
public:
    explicit GatewayPrompts(QString supplyName) : supplyName_(std::move(supplyName)) {}

    PromptAnswer message(const QString& text, const QString& title, PromptButtons buttons,
                         PromptIcon icon) override;
    QString pickFile(const FilePickRequest& request) override;
    QString inputValue(const QString& title, const QString& value) override;

private:
    QString supplyName_;
};

} // namespace dalto::gateway
