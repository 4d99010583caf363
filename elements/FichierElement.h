// The shell's element-file object, made by the host's factory (object type 9) over the registry of open elements.
#pragma once

#include "ElementRegistry.h"
#include "IFichierElement.h"

IFichierElement* CreeFichierElement(CRegistreElements& registry);
