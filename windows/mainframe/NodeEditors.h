#pragma once
// The record editors as the navigation trees and the main window open them for a node: the
// Properties editor of a location, room, category, employee, customer, dealer, insurer or manufacturer
// node, and the sheet of a new category. Each asks the current user's right (of the application
// given) when it runs, so a command reached past its enabling rule changes nothing without it.
class CAppCore;
class CCoinCollObject;
class wxWindow;

namespace node_editors {

// True for a node whose kind has a Properties editor in the table of record kinds and that has
// properties to edit (the deleted-items location and the all nodes have none).
bool HasPropertiesEditor(const CCoinCollObject* node);
// Opens the node's Properties editor; on OK the node and its tree item take the saved texts and
// the views show the current record again. True after OK.
bool EditNodeProperties(const CAppCore& app, CCoinCollObject& node);
// The category sheet of a new category: its OK finds or makes the category by name, with its
// node in the Categories tree. True after OK.
bool AddCategory(const CAppCore& app, wxWindow* parent);

} // namespace node_editors
