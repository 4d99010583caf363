// The objects of the image service besides the picture: the data context and the picture library.
#pragma once

class IContexteXQ;
class IFichierZRL;

IContexteXQ* CreeContexteXQ();
IFichierZRL* CreeFichierZRL();
