/*
 * Builds an opacity tween whose lambdas hold the group by reference, so the link has to end it
 * when the group is destroyed.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/TweenManager.h"

namespace Engine {

TweenHandle TweenAlpha(CanvasGroup& group, float alpha, float duration) {
    TweenHandle handle = TweenManager::Of(group.GetRuntime())
                             .To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); },
                                 alpha, duration);
    handle.SetTarget(&group).SetLink(group);
    return handle;
}

}  // namespace Engine
