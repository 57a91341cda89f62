#pragma once
// The prompts of a supply's link on its own thread: no box may open there, so
// nothing is shown and every question gets its first button. The one question
// the link asks (a GPIB time-out: "Continue?") is thereby answered Yes, which
// keeps the supply polled instead of ending its link. What went wrong reaches
// the window through the link's health.

#include "core/Prompts.h"

namespace dalto::bench {

class QuietPrompts final : public Prompts {
public:
    PromptAnswer message(const QString&, const QString&, PromptButtons buttons, PromptIcon) override
    {
        const bool yesNo = buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel;
        return yesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }
    QString pickFile(const FilePickRequest&) override { return {}; }
    QString inputValue(const QString&, const QString&) override { return {}; }
};

} // namespace dalto::bench
