/*
 * Opens the TSRnameF look-up with its second constructor argument set to true.
 */
#include "master/lookups/SRALnameP.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TSRALnameF);

TSRALnameF::TSRALnameF(QWidget *parent) : TSRnameF(parent, true)
{
}
