# The layers of the program, lowest first. Each is a folder of the source tree; a library's
# layer is the folder it is in, and its name is stowly_ and its folder's path
# (windows/pictures/capture makes stowly_windows_pictures_capture).
#
# A library may use the libraries of the layers below its own. Within its own layer it may use
# only the siblings that a stowly_layer_uses line names (and, through them, theirs). The programs
# (program/), and the tests and benchmarks with their libraries (tests/, bench/), are of the
# program layer and use one another freely. scripts/check-layering.py reads this file and checks
# every include, every declared dependency and every forward declaration against it.
#
# stowly_layering_exception lines are the one allow-list of what breaks the rules today, each
# with the reason; the check fails when an exception is no longer needed, so the list only
# shrinks.

set(STOWLY_LAYERS platform core data records domain document widgets windows program)

function(stowly_layer_uses library)
endfunction()
function(stowly_layering_exception)
endfunction()

# ---- platform: the layers over the system's and the libraries' interfaces ----
stowly_layer_uses(stowly_platform_jet stowly_platform_ole stowly_platform_files)
stowly_layer_uses(stowly_platform_archive stowly_platform_files)
stowly_layer_uses(stowly_platform_dao stowly_platform_jet stowly_platform_ole stowly_platform_ui)
stowly_layer_uses(stowly_platform_ado stowly_platform_jet stowly_platform_ole)
stowly_layer_uses(stowly_platform_ui_wx stowly_platform_ui stowly_platform_ole)
stowly_layer_uses(stowly_platform_pagedevice_wx stowly_platform_pagedevice)
stowly_layer_uses(stowly_platform_xlsx stowly_platform_markup)
stowly_layer_uses(stowly_platform_reportlib stowly_platform_pagedevice stowly_platform_ole stowly_platform_markup
  stowly_platform_xlsx)
stowly_layer_uses(stowly_platform_reportlib_wx stowly_platform_reportlib stowly_platform_pagedevice_wx
  stowly_platform_ui stowly_platform_reportlib_designer)
stowly_layer_uses(stowly_platform_reportlib_designer stowly_platform_reportlib stowly_platform_pagedevice
  stowly_platform_pagedevice_wx stowly_platform_ui stowly_platform_ui_wx)

# ---- core: settings, folders, formatters, rights; the application core's part ----
stowly_layer_uses(stowly_core_app stowly_core)

# ---- data: the open data file, its schema and record base; the stores beside it ----
stowly_layer_uses(stowly_data_datafile stowly_data_datafile_views)

# ---- records: the record kinds and their part of the application object ----
stowly_layer_uses(stowly_records_lookups stowly_records_items)
stowly_layer_uses(stowly_records_pictures stowly_records_items)

# ---- domain: what works over the records (navigation, columns, printing, exports, backup, ...) ----
stowly_layer_uses(stowly_domain_search stowly_domain_details stowly_domain_navigation)
stowly_layer_uses(stowly_domain_printing_records stowly_domain_printing)
stowly_layer_uses(stowly_domain_reports_jobs stowly_domain_reports_feed)

# ---- document: the assembled application object, the document, the start-up ----
stowly_layer_uses(stowly_document_startup stowly_document_doc stowly_document_app)
stowly_layer_uses(stowly_document_import stowly_document_app)
stowly_layer_uses(stowly_document_tracking stowly_document_doc stowly_document_app)
stowly_layer_uses(stowly_document_barcode stowly_document_app)
stowly_layer_uses(stowly_document_reports_runs stowly_document_doc stowly_document_app)
stowly_layer_uses(stowly_document_reports_generators stowly_document_doc stowly_document_app)

# ---- widgets: the controls that the windows are made of ----
stowly_layer_uses(stowly_widgets_controls stowly_widgets_controls_model)

# ---- windows: lists, details, editors, dialogs of every subsystem, the main window ----
stowly_layer_uses(stowly_windows_lists stowly_windows_lists_itemlist stowly_windows_exports stowly_windows_printing_lists)
stowly_layer_uses(stowly_windows_printing stowly_windows_printing_jobs stowly_windows_details stowly_windows_pictures)
stowly_layer_uses(stowly_windows_editors stowly_windows_editors_model stowly_windows_pictures_capture
  stowly_windows_lists_itemlist)
stowly_layer_uses(stowly_windows_itemeditor stowly_windows_itemeditor_model stowly_windows_editors stowly_windows_lists)
stowly_layer_uses(stowly_windows_depreciation stowly_windows_lists)
stowly_layer_uses(stowly_windows_search stowly_windows_lists_itemlist stowly_windows_printing_jobs)
stowly_layer_uses(stowly_windows_tracking stowly_windows_lists)
stowly_layer_uses(stowly_windows_barcode stowly_windows_itemeditor)
stowly_layer_uses(stowly_windows_reports_runs stowly_windows_lists stowly_windows_printing_jobs)
stowly_layer_uses(stowly_windows_reports_generators stowly_windows_printing_lists)
stowly_layer_uses(stowly_windows_mainframe stowly_windows_dialogs stowly_windows_lists stowly_windows_details
  stowly_windows_editors stowly_windows_itemeditor stowly_windows_pictures stowly_windows_pictures_capture
  stowly_windows_depreciation stowly_windows_import stowly_windows_search stowly_windows_tracking stowly_windows_users
  stowly_windows_printing_jobs stowly_windows_barcode stowly_windows_reports_runs stowly_windows_reports_generators)

# ---- The allow-list: what breaks the rules today, until the change named in each reason ----
stowly_layering_exception(DECLARES stowly_data_datafile CNotebookItemSet CDetailsView CPage CPrintInfo CPrintRegion
  "the record base's virtual operations name the notebook entry, the detail view and the printout")
