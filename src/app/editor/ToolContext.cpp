/*
 * Words an edit's refusal and shows it for the usual time.
 */
#include <string>

#include "app/editor/EditorStatus.h"
#include "app/editor/Tool.h"

void ToolContext::refuseOutside(const char* what) const {
    status.showMessage(std::string("Outside the level: ") + what, EditorStatus::MessageSeconds);
}
