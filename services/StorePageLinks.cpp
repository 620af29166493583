/*
 * Sets the shared store page pattern; OnDestroy clears it only while it still matches.
 */
#include "services/StorePageLinks.h"

#include "services/ExternalLink.h"

void StorePageLinks::Awake() { ExternalLink::SetStoreWebPage(webPagePattern); }

void StorePageLinks::OnDestroy() {
    if (ExternalLink::StoreWebPage() == webPagePattern) ExternalLink::SetStoreWebPage({});
}
