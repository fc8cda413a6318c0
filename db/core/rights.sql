create sequence c_config start with 1;

-- The rights: id_1 is the enciphered owner and id_2 the enciphered XML document; id_3 and id_4 are plain copies for
-- maintenance. Row 1 names the software level. The programs write it, and the rows that describe their forms.
create table s_config (
    id integer not null primary key,
    id_1 blob sub_type binary,
    id_2 blob sub_type binary,
    id_3 varchar(150),
    id_4 blob sub_type text
);

create trigger s_config_key for s_config before insert
as
begin
    if (new.id is null) then
        new.id = next value for c_config;
end;
