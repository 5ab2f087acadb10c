/*
 * Gives the form hooks with empty bodies, so it can call them without checking for their presence.
 */
#include "ui/test_hooks.h"

namespace tessolan {
namespace {

class TNoTestHooks final : public ITestHooks {
public:
    void Shown(const TShownState&) override {}
    void Looks(const TLookCounts&) override {}
    void PlayTick() override {}
};

} // namespace

std::unique_ptr<ITestHooks> MakeTestHooks()
{
    return std::make_unique<TNoTestHooks>();
}

} // namespace tessolan
