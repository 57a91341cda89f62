/*
 * Answers the link's prompts with nobody present: each message goes to standard error with the
 * supply's name and the title, and gets the most cautious answer its buttons offer. File and value
 * requests get an empty string.
 */
#include "gateway/GatewayPrompts.h"

#include <cstdio>

namespace dalto::gateway {

PromptAnswer GatewayPrompts::message(const QString& text, const QString& title, PromptButtons buttons,
                                     PromptIcon icon)
{
    static_cast<void>(icon);
    // simplified() folds a multi-line message into one log line.
    std::fprintf(stderr, "dalto-gateway: %s: %s: %s\n", qPrintable(supplyName_), qPrintable(title),
                 qPrintable(text.simplified()));
    switch (buttons) {
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return PromptAnswer::No;
    case PromptButtons::OkCancel:
        return PromptAnswer::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return PromptAnswer::Ok;
}

QString GatewayPrompts::pickFile(const FilePickRequest& request)
{
    static_cast<void>(request);
    return {};
}

QString GatewayPrompts::inputValue(const QString& title, const QString& value)
{
    static_cast<void>(title);
    static_cast<void>(value);
    return {};
}

} // namespace dalto::gateway
