#include "leads/lead_colours.h"

#include "models/lead_model.h"
#include "style/theme.h"

namespace leadColours {

QRgb status(QStringView status) {
    const QString code = statusCode(status);
    if (code == LeadStatus::New)
        return 0xFF2196F3;
    if (code == LeadStatus::Contacted)
        return 0xFF4CAF50;
    if (code == LeadStatus::FollowUp)
        return 0xFFFF9800;
    if (code == LeadStatus::Converted)
        return 0xFF9C27B0;
    if (code == LeadStatus::Lost)
        return 0xFFF44336;
    return theme::neutral;
}

} // namespace leadColours
