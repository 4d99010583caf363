// The one thing that differs between the editor libraries: the module's own name.
#ifndef EDITOR_NAME
#define EDITOR_NAME "ZREDIT"
#endif

extern const char kNomEditeur[] = EDITOR_NAME;
