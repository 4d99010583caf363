// The one thing that differs between the test components: the module's own name.
#ifndef COMPONENT_NAME
#define COMPONENT_NAME "ZRTEST"
#endif

extern const char kNomComposant[] = COMPONENT_NAME;
