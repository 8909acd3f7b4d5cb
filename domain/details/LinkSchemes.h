#pragma once
// The link schemes of the detail page: a scheme word with its colon, then the argument (an
// item's ID, or a file path for "trovellalink:"). The page builders write them and the detail
// view dispatches them; the words are stored in users' exported pages, so they stay as they are.
namespace link_scheme {
inline constexpr char kBuildDetails[] = "builddetails:";
inline constexpr char kAssetItem[] = "assetitemlink:";
inline constexpr char kTopic1[] = "topiclink1:";
inline constexpr char kTopic2[] = "topiclink2:";
inline constexpr char kTopic3[] = "topiclink3:";
inline constexpr char kCategory[] = "categorylink:";
inline constexpr char kLocation[] = "locationlink:";
inline constexpr char kDept[] = "deptlink:";
inline constexpr char kManufacturer[] = "manuflink:";
inline constexpr char kSection[] = "sectionlink:";
inline constexpr char kAssignedTo[] = "assignedtolink:";
inline constexpr char kAccountCode[] = "accountcodelink:";
inline constexpr char kInvoice[] = "invoicelink:";
inline constexpr char kStatus[] = "statuslink:";
inline constexpr char kVendor[] = "vendorlink:";
inline constexpr char kCustomer[] = "customerlink:";
inline constexpr char kEmployee[] = "employeelink:";
inline constexpr char kInsurer[] = "insurerlink:";
inline constexpr char kVehicle[] = "vehiclelink:";
inline constexpr char kAssignedToCustomer[] = "assignedtocustomerlink:";
inline constexpr char kAssignedToVehicle[] = "assignedtovehiclelink:";
inline constexpr char kFile[] = "trovellalink:";
} // namespace link_scheme
