// The offer to move the program into the system's application folder when it runs from
// elsewhere. On Linux there is nothing to move: installing is a package's job, so the offer
// returns at once.
#pragma once

inline void OfferMoveToApplicationsFolder() {}
