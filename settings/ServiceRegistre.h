// The registry service of the settings tree, as components receive it.
#pragma once

#include "CleRegistre.h"
#include "IServiceRegistre.h"

// A new service object with one reference; its application-key name is empty until a component sets it.
IServiceRegistre* CreeServiceRegistre();
